// "timescale" from the console's table reads and writes the engine's time scale.
#include <gtest/gtest.h>

#include "devtools/commands/GameConsoleVariables.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

TEST(GameConsoleVariablesTest, TimescaleIsTheEnginesTimeScaleAndNoCommand) {
    engine::testing::HeadlessEngine harness;
    RegisterGameConsoleVariables();
    EXPECT_EQ(OrvelConsoleDeclarations::FindCommand("timescale"), nullptr);
    const OrvelConsoleVariableDeclaration* variable = OrvelConsoleDeclarations::FindVariable("timescale");
    ASSERT_NE(variable, nullptr);
    EXPECT_FALSE(variable->isInteger);
    variable->set(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    engine::Time::timeScale(0.0f);
    EXPECT_EQ(variable->get(), 0.0);
    engine::Time::timeScale(1.0f);
}

}  // namespace
