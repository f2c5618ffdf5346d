/*
 * Binds two command names directly to TutorialService functions, with no parameter names for
 * either; the tutorial changes when a command runs, not when it is declared.
 */
#include "devtools/commands/TutorialConsoleCommands.h"

#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "tutorial/TutorialService.h"

void RegisterTutorialConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("disable_tutorial"),
                                             &TutorialService::DisableTutorial);
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("next_tutorial_step"),
                                             &TutorialService::NextTutorialStep);
}
