// The start-up script functions, and the data set the game ships loaded with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigDataLoader.h"
#include "core/config/ConfigManager.h"
#include "core/config/tests/ConfigTestFixture.h"
#include "core/script/OrvelScript.h"
#include "core/services/HostService.h"
#include "core/startup/StartupScriptFunctions.h"

namespace {

using Strings = std::vector<std::string>;

class StartupScriptFunctionsTest : public ConfigFixture {
protected:
    // The loader is built on the host, so the host must be declared before it: members are created
    // in order of declaration and destroyed in reverse, which keeps the host alive for as long as
    // the loader.
    StartupScriptFunctionsTest() : host(std::make_shared<HostService>()), loader(*host) { host->OnInit(); }

    // Starts a load of the shipped data that records its completion and failures.
    void StartLoad() {
        // Progress is ignored; only completion and errors are recorded, so a test can tell a load
        // that failed from one that never finished.
        loader.LoadCustom(
            ConfigDataLoader::DATA_FOLDER, [](int, int, float) {}, [this] { ++completed; },
            [this](const std::string& error) { failures.push_back(error); });
    }

    std::shared_ptr<HostService> host;
    ConfigDataLoader loader;
    int completed = 0;
    Strings failures;
};

TEST_F(StartupScriptFunctionsTest, RegistersTheFiveFunctions) {
    RegisterStartupScriptFunctions();
    for (const char* name : {"Print", "RandomNumber", "WeightedRandom", "AddCurrency", "AddInfiniteCurrency"}) {
        EXPECT_TRUE(OrvelScript::HasFunction(name)) << name;
    }
    // Guards the other side: task functions are not part of the start-up set, which the next test
    // relies on.
    EXPECT_FALSE(OrvelScript::HasFunction("EarnCurrencyTask"));
}

// The data set the game ships loads whole, with every unique record present once. Its task and
// item-chest scripts name functions that start-up does not register, one error line each.
TEST_F(StartupScriptFunctionsTest, ShippedDataLoadsWithEveryUniqueRecord) {
    RegisterStartupScriptFunctions();
    StartLoad();

    // No frame is stepped after StartLoad, so the load has to complete within the call. The check
    // stops the test, since the records read below exist only after a whole load; the first
    // failure is shown if there was one.
    ASSERT_EQ(completed, 1) << (failures.empty() ? "" : failures[0]);
    const Strings unregistered = {"EarnCurrencyTask", "SpendCurrencyTask", "LevelUpTask", "OpenGameTask",
                                  "LoginTask",        "ReachLevelTask",    "TaskChainMul", "GetItemChestRarity"};
    // Each error line must be explained by one of the names above; any other error fails the test.
    // A listed name that logs nothing is not noticed.
    for (const std::string& line : Errors()) {
        bool allowed = false;
        for (const std::string& name : unregistered) {
            const std::string expected = "[OrvelScript]Script function not found: " + name;
            // Compared by the end of the line, so text in front of the message does not matter.
            allowed = allowed || (line.size() >= expected.size() && line.ends_with(expected));
        }
        EXPECT_TRUE(allowed) << line;
    }
    for (const auto& captured : harness.log().Lines()) EXPECT_NE(captured.level, engine::LogLevel::Exception) << captured.text;

    ConfigContext& c = config();
    EXPECT_TRUE(c.hasDailyRewardConfig());
    EXPECT_TRUE(c.hasEnemyConfig());
    EXPECT_TRUE(c.hasEnergyConfig());
    EXPECT_TRUE(c.hasHeroConfig());
    EXPECT_TRUE(c.hasPlayerLevelConfig());
    EXPECT_TRUE(c.hasRateConfig());
    EXPECT_TRUE(c.hasShopConfig());
    EXPECT_TRUE(c.hasSkillsConfig());
    EXPECT_TRUE(c.hasStageConfig());
    EXPECT_TRUE(c.hasWaveConfig());
    for (const char* id : {"player_level_data", "stage_data", "wave_data"}) EXPECT_TRUE(ConfigManager::HasConfig(id)) << id;
    // The shortcut to a unique record and the lookup by its id must lead to the same entity.
    EXPECT_EQ(c.playerLevelConfigEntity(), ConfigManager::GetConfig("player_level_data"));
    EXPECT_EQ(c.stageConfigEntity(), ConfigManager::GetConfig("stage_data"));
    EXPECT_EQ(c.waveConfigEntity(), ConfigManager::GetConfig("wave_data"));
    // Depends on the shipped data: adding or removing a currency record changes this number.
    EXPECT_EQ(ConfigManager::GetConfig(ConfigMatcher::CurrencyConfig()).size(), 7u);
}

}  // namespace
