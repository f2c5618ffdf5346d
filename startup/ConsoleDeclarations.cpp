/*
 * Gathers the developer console's declarations into one function that calls each group's registrar
 * in turn; the groups' commands and variables are defined elsewhere.
 */
#include "startup/ConsoleDeclarations.h"

#include "devtools/commands/CurrencyConsoleCommands.h"
#include "devtools/commands/FlyingObjectConsoleCommands.h"
#include "devtools/commands/GameConsoleVariables.h"
#include "devtools/commands/GameUtilsConsoleCommands.h"
#include "devtools/commands/PlayerConsoleCommands.h"
#include "devtools/commands/PopupConsoleCommands.h"
#include "devtools/commands/SaveConsoleCommands.h"
#include "devtools/commands/TutorialConsoleCommands.h"
#include "devtools/console/OrvelConsoleView.h"
#include "devtools/snapshot/OrvelSnapshot.h"

void RegisterConsoleDeclarations() {
    // The console view's commands and the snapshot's go in ahead of the game's own groups.
    RegisterOrvelConsoleViewCommands();
    RegisterSnapshotConsoleCommands();
    RegisterGameUtilsConsoleCommands();
    RegisterPopupConsoleCommands();
    RegisterSaveConsoleCommands();
    RegisterGameConsoleVariables();
    RegisterCurrencyConsoleCommands();
    RegisterPlayerConsoleCommands();
    // Flying objects and the tutorial follow the player's commands and close the table.
    RegisterFlyingObjectConsoleCommands();
    RegisterTutorialConsoleCommands();
}
