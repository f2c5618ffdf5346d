// "level_up" and "player_level" from the console's table, on the shared contexts.
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "devtools/commands/PlayerConsoleCommands.h"
#include "devtools/console/OrvelConsoleCommandAttribute.h"
#include "devtools/console/OrvelConsoleErrors.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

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
    xp->AddCurrency(1);
    RegisterPlayerConsoleCommands();

    const OrvelConsoleCommandDeclaration* levelUp = OrvelConsoleDeclarations::FindCommand("level_up");
    ASSERT_NE(levelUp, nullptr);
    ASSERT_EQ(levelUp->parameters.size(), 1u);
    EXPECT_EQ(levelUp->parameters[0].type, OrvelConsoleParameterType::Int);
    levelUp->invoke({"3"});  // rows 2, 3 and the last again
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "xp"), 1 + 15 + 20 + 20);
    EXPECT_THROW(levelUp->invoke({"two"}), OrvelConsoleArgumentException);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "xp"), 56.0);

    const OrvelConsoleVariableDeclaration* level = OrvelConsoleDeclarations::FindVariable("player_level");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isInteger);
    EXPECT_EQ(level->get(), 2.0);
    level->set(5);
    EXPECT_EQ(meta.playerLevel().currentLevel, 5);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta, "xp"), 56.0);
}

}  // namespace
