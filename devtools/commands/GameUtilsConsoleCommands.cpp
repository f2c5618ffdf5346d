/*
 * Binds "safe_area" to a lambda that gives SafeArea a line writer, so each line it prints goes to
 * the console's logger.
 */
#include "devtools/commands/GameUtilsConsoleCommands.h"

#include <string_view>

#include "core/gameutils/SafeArea.h"
#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"

void RegisterGameUtilsConsoleCommands() {
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("safe_area"), [] {
        SafeArea::PrintSafeArea([](std::string_view line) { OrvelConsole::Logger().Log(line); });
    });
}
