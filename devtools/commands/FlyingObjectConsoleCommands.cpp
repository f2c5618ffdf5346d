/*
 * Binds "new_area_text" to a lambda without captures, which fetches the console when the command
 * runs, not when it is declared.
 */
#include "devtools/commands/FlyingObjectConsoleCommands.h"

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"

#include "screens/flying/GameFlyingObjects.h"

void RegisterFlyingObjectConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("new_area_text"), [] {
        OrvelConsole::Instance().Toggle();
        NewAreaTextFlyingObject::Text();
    });
}
