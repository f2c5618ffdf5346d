#include "devtools/commands/SaveConsoleCommands.h"

#include "core/saving/SaveService.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"

void RegisterSaveConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("reset_game"), &SaveService::ResetGame);
}
