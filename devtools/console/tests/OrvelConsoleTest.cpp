#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

TEST(OrvelConsoleTest, LoggerAppendsLines) {
    OrvelConsoleLogger& logger = OrvelConsole::Logger();
    EXPECT_EQ(&logger, &OrvelConsole::Logger());
    const std::string before = logger.Content();
    logger.Log("safe area: 0, 0, 1080, 1920");
    logger.Log("");
    EXPECT_EQ(logger.Content(), before + "safe area: 0, 0, 1080, 1920\n\n");
}

TEST(OrvelConsoleTest, DeclarationsKeepTheirOrderAndRunTheirMethod) {
    std::vector<std::string> ran;
    engine::testing::HeadlessEngine harness;  // an empty table before and after
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("safe_area"),
                                             [&] { ran.push_back("safe_area"); });
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("reset_game"),
                                             [&] { ran.push_back("reset_game"); });
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("safe_area"),
                                             [&] { ran.push_back("second"); });

    const auto& commands = OrvelConsoleDeclarations::Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[1].attribute.command, "reset_game");
    const auto* found = OrvelConsoleDeclarations::FindCommand("safe_area");
    ASSERT_NE(found, nullptr);
    found->method();
    EXPECT_EQ(ran, std::vector<std::string>{"safe_area"});
    EXPECT_EQ(OrvelConsoleDeclarations::FindCommand("cmdlist"), nullptr);
}

}  // namespace
