// "level_up" and "player_level" through the console, on the shared contexts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "devtools/commands/PlayerConsoleCommands.h"
#include "devtools/console/OrvelConsole.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

// Runs both player commands through an initialised console, with a three-row level table, a player
// at level 2 and a currency entity as the state they act on. Results are checked twice, in the
// meta context and in the console's log.
TEST(PlayerConsoleCommandsTest, LevelUpTakesACountAndPlayerLevelIsAnIntegerVariable) {
    engine::testing::HeadlessEngine harness;
    Contexts::sharedInstance(nullptr);
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"({"player_level_data": {"PlayerLevelConfig": {"levels": [
        {"requiredXp": 10, "healthReward": 1}, {"requiredXp": 15, "healthReward": 1},
        {"requiredXp": 20, "healthReward": 1}]}}})"));
    MetaContext& meta = Contexts::sharedInstance().meta();
    meta.SetPlayerLevel(2);
    meta.SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
    MetaEntity* xp = meta.CreateEntity();
    xp->AddUniqueId("xp");
    // Starting from 1 rather than 0 lets the sum below show that rewards are added to the balance:
    // 1 + 15 + 20 + 20 = 56.
    xp->AddCurrency(1);
    RegisterPlayerConsoleCommands();
    OrvelConsole& console = OrvelConsole::Instance();
    console.Initialize();

    console.Execute("level_up 3");  // rows 2, 3 and the last again
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "xp"), 1 + 15 + 20 + 20);
    // "two" is no count, so the line is refused and the balance stays at 56.
    console.Execute("level_up two");
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "xp"), 56.0);

    // Still logs 2, since level_up paid out xp without moving currentLevel.
    console.Execute("player_level");
    console.Execute("player_level 5");
    EXPECT_EQ(meta.playerLevel().currentLevel, 5);
    // A fraction is refused with the usage text, and the level stays 5.
    console.Execute("player_level 5.5");
    EXPECT_EQ(meta.playerLevel().currentLevel, 5);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "xp"), 56.0);
    const std::string& log = OrvelConsole::Logger().Content();
    EXPECT_NE(log.find("] level_up two\n<color=red>Invalid parameters</color>\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] player_level\nplayer_level: 2\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Usage: player_level <int>"), std::string::npos) << log;
}

}  // namespace
