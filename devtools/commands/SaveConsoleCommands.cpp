/*
 * Hands the console the address of SaveService::ResetGame; declaring the command resets nothing by
 * itself.
 */
#include "devtools/commands/SaveConsoleCommands.h"

#include "saving/SaveService.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"

void RegisterSaveConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("reset_game"), &SaveService::ResetGame);
}
