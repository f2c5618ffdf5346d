// The start-up script functions: the five names start-up registers, and no others.
#include <gtest/gtest.h>

#include "core/config/tests/ConfigTestFixture.h"
#include "core/script/OrvelScript.h"
#include "startup/StartupScriptFunctions.h"

namespace {

using StartupScriptFunctionsTest = ConfigFixture;

TEST_F(StartupScriptFunctionsTest, RegistersTheFiveFunctions) {
    RegisterStartupScriptFunctions();
    for (const char* name : {"Print", "RandomNumber", "WeightedRandom", "AddCurrency", "AddInfiniteCurrency"}) {
        EXPECT_TRUE(OrvelScript::HasFunction(name)) << name;
    }
    EXPECT_FALSE(OrvelScript::HasFunction("EarnCurrencyTask"));
}

}  // namespace
