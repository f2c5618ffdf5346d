// "timescale" read and set through the console: the engine's time scale.
#include <gtest/gtest.h>

#include "devtools/commands/GameConsoleVariables.h"
#include "devtools/console/OrvelConsole.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// Registers the variable, runs lines through the real console, and checks both the engine's own
// time scale and the exact text the console logs.
TEST(GameConsoleVariablesTest, TimescaleIsTheEnginesTimeScaleAndNoCommand) {
    engine::testing::HeadlessEngine harness;
    RegisterGameConsoleVariables();
    // The id lives in the variable table, so the lines below reach the variable branch of Execute,
    // where only a single argument sets the value.
    EXPECT_EQ(OrvelConsoleDeclarations::FindCommand("timescale"), nullptr);
    OrvelConsole& console = OrvelConsole::Instance();
    console.Initialize();
    console.Execute("timescale 0.5");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    console.Execute("timescale 0.25 1");  // two values only read it
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // Set behind the console's back: the 0 logged next shows that the getter reads the engine each
    // time.
    engine::Time::timeScale(0.0f);
    console.Execute("timescale");
    const std::string& log = OrvelConsole::Logger().Content();
    EXPECT_NE(log.find("] timescale 0.25 1\ntimescale: 0.5\n] timescale\ntimescale: 0\n"), std::string::npos) << log;
}

}  // namespace
