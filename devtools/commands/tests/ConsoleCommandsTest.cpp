/*
 * Finds declared commands by name and calls their methods directly, with no typed line in between,
 * on a headless engine.
 */
#include <string>

#include <gtest/gtest.h>

#include "devtools/commands/FlyingObjectConsoleCommands.h"
#include "devtools/commands/GameUtilsConsoleCommands.h"
#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

TEST(ConsoleCommandsTest, SafeAreaPrintsToTheConsoleLog) {
    engine::testing::HeadlessEngine harness;
    RegisterGameUtilsConsoleCommands();
    const OrvelConsoleCommandDeclaration* command = OrvelConsoleDeclarations::FindCommand("safe_area");
    ASSERT_NE(command, nullptr);

    engine::Screen::safeArea({0, 80, 1080, 1800});
    // The log may already hold text, so only what the command adds is compared.
    const std::string before = OrvelConsole::Logger().Content();
    command->method();
    // The area starts 80 down and is 1800 high, so 40 of the screen's 1920 remain beyond its other
    // end.
    EXPECT_EQ(
        OrvelConsole::Logger().Content(),
        before + "Size: (1080, 1920)\nSafe Area: (x:0.00, y:80.00, width:1080.00, height:1800.00)\nCutout Count: 0\n");
}

TEST(ConsoleCommandsTest, NewAreaTextIsDeclaredAndDoesNothingWithoutTheFlyingObjectModule) {
    engine::testing::HeadlessEngine harness;
    RegisterFlyingObjectConsoleCommands();
    const OrvelConsoleCommandDeclaration* command = OrvelConsoleDeclarations::FindCommand("new_area_text");
    ASSERT_NE(command, nullptr);
    // Nothing is compared here: the test passes if the call returns.
    command->method();  // no UI: the module lookup logs its miss
}

}  // namespace
