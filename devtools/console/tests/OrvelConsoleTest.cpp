#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleErrors.h"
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

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
void Generic(const std::string& title, int count, double amount, bool flag) {
    Calls().push_back(title + "|" + std::to_string(count) + "|" + std::to_string(amount) + "|" + (flag ? "y" : "n"));
}

void Scale(float factor) {
    Calls().push_back("scale " + std::to_string(factor));
    if (!std::isfinite(factor)) Calls().push_back("not finite");
}

TEST(OrvelConsoleTest, TypedCommandsConvertTheirArgumentsOrRefuseTheLine) {
    engine::testing::HeadlessEngine harness;
    Calls().clear();
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("generic"), &Generic,
                                             {"title", "count", "amount", "flag"});
    const auto* command = OrvelConsoleDeclarations::FindCommand("generic");
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->parameters.size(), 4u);
    EXPECT_EQ(command->parameters[1].id, "count");
    EXPECT_EQ(command->parameters[1].type, OrvelConsoleParameterType::Int);
    EXPECT_EQ(command->parameters[3].type, OrvelConsoleParameterType::Bool);
    EXPECT_FALSE(command->method);

    command->invoke({"Hi there", "-3", "2.5", "true"});
    EXPECT_EQ(Calls(), std::vector<std::string>{"Hi there|-3|2.500000|y"});

    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {{{"a", "3", "1"}, "generic takes 4 arguments, 3 given"},
                   {{"a", "3.5", "1", "0"}, "\"3.5\" is not a whole number for count"},
                   {{"a", "", "1", "0"}, "\"\" is not a whole number for count"},
                   {{"a", "99999999999", "1", "0"}, "is not a whole number for count"},
                   {{"a", "1", "nan", "0"}, "\"nan\" is not a number for amount"},
                   {{"a", "1", "1e999", "0"}, "is not a number for amount"},
                   {{"a", "1", "2x", "0"}, "\"2x\" is not a number for amount"},
                   {{"a", "1", "2", "yes"}, "\"yes\" is not true or false for flag"}};
    for (const auto& c : refused) {
        try {
            command->invoke(c.args);
            ADD_FAILURE() << c.message;
        } catch (const OrvelConsoleArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(Calls().size(), 1u);  // nothing ran for a refused line

    // A float parameter takes what a float holds: a finite double beyond its range would become infinity.
    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("scale"), &Scale, {"factor"});
    const auto* scale = OrvelConsoleDeclarations::FindCommand("scale");
    ASSERT_NE(scale, nullptr);
    for (const char* accepted : {"3.4e38", "-3.4e38", "1e-50", "0.1"}) {
        scale->invoke({accepted});
        EXPECT_EQ(Calls().back(), std::string("scale ") + std::to_string(std::strtof(accepted, nullptr))) << accepted;
    }
    for (const char* outside : {"1e300", "3.5e38", "-1e39"}) {
        const std::size_t before = Calls().size();
        try {
            scale->invoke({outside});
            ADD_FAILURE() << outside;
        } catch (const OrvelConsoleArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("\"") + outside + "\" is outside the float range for factor");
        }
        EXPECT_EQ(Calls().size(), before);
    }

    OrvelConsoleDeclarations::DeclareCommand(OrvelConsoleCommandAttribute("plain"), [] { Calls().push_back("plain"); });
    OrvelConsoleDeclarations::FindCommand("plain")->invoke({});
    EXPECT_EQ(Calls().back(), "plain");
    EXPECT_THROW(OrvelConsoleDeclarations::FindCommand("plain")->invoke({"x"}), OrvelConsoleArgumentException);
}

}  // namespace
