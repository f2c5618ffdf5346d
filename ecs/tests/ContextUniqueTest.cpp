// The unique-component accessors of the contexts and their errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"

namespace {

// Returns the message of a UniqueComponentException. A call that does not throw gives "(no
// error)", which then shows up in the comparison; any other exception type passes through and
// fails the test.
template <class F>
std::string ErrorText(F&& call) {
    try {
        call();
    } catch (const ecs::UniqueComponentException& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ContextUnique, SetWithAHolderFailsWithTheExactText) {
    GameContext game;
    ConfigContext config;
    // The first argument is 1 and ends up in hit, which is checked after the refused calls.
    config.SetHeroConfig(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19);
    config.SetEnemyConfig(1, 2, 3, 4, 5);
    game.SetHero(false, Vector2());

    struct Case {
        const char* what;
        std::function<void()> call;
        const char* text;
    };
    // The refused calls pass other values than the holders have, zeros for the configs and true
    // for the hero, so a call that wrongly overwrote the data would be noticed below.
    const std::vector<Case> cases = {
        {"HeroConfig", [&] { config.SetHeroConfig(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); },
         "Could not set HeroConfig!\nConfig already has an entity with HeroConfigComponent!\n"
         "You should check if the context already has a heroConfigEntity before setting it or use "
         "context.ReplaceHeroConfig()."},
        {"EnemyConfig", [&] { config.SetEnemyConfig(0, 0, 0, 0, 0); },
         "Could not set EnemyConfig!\nConfig already has an entity with EnemyConfigComponent!\n"
         "You should check if the context already has a enemyConfigEntity before setting it or use "
         "context.ReplaceEnemyConfig()."},
        {"Hero", [&] { game.SetHero(true, Vector2(1, 1)); },
         "Could not set Hero!\nGame already has an entity with HeroComponent!\n"
         "You should check if the context already has a heroEntity before setting it or use context.ReplaceHero()."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorText(c.call), c.text);
    }
    // Two holders were made above, one for each config component, so a third entity would mean
    // that a refused call created one before it failed.
    EXPECT_EQ(config.count(), 2) << "a refused set makes no entity";
    EXPECT_EQ(config.heroConfig().hit, 1.0f) << "and leaves the holder as it was";
    EXPECT_FALSE(game.hero().collect);
}

TEST(ContextUnique, AccessorsWithoutWithOneAndWithTwoHolders) {
    MetaContext meta;
    // With no holder, the entity accessor returns null and the has accessor false, but reading the
    // value or removing it throws.
    EXPECT_EQ(meta.waveEntity(), nullptr);
    EXPECT_FALSE(meta.hasWave());
    EXPECT_THROW(meta.wave(), ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(meta.RemoveWave(), ecs::EntityDoesNotHaveComponentException);
    // Caught by hand to look inside the error: the name comes without the Component suffix, and
    // the index is the one from the lookup table.
    try {
        meta.wave();
    } catch (const ecs::EntityDoesNotHaveComponentException& error) {
        EXPECT_EQ(error.componentName(), "Wave");
        EXPECT_EQ(error.index(), MetaComponentsLookup::Wave);
    }

    meta.ReplaceWave(3);  // no holder: makes one
    MetaEntity* holder = meta.waveEntity();
    ASSERT_NE(holder, nullptr);
    meta.ReplaceWave(4);  // a holder: replaced in place
    EXPECT_EQ(meta.waveEntity(), holder);
    EXPECT_EQ(meta.wave().waveNumber, 4);
    // Set fails once there is a holder, even in a context where Replace just worked, and the value
    // stays 4.
    EXPECT_THROW(meta.SetWave(5), ecs::UniqueComponentException);
    EXPECT_EQ(meta.wave().waveNumber, 4);

    // The entity's own add does not check; the context's accessors then fail.
    meta.CreateEntity()->AddWave(9);
    // Two entities now carry Wave. Even hasWave throws instead of returning true, so it can't be
    // used to test for this state.
    EXPECT_THROW(meta.waveEntity(), ecs::GroupSingleEntityException);
    EXPECT_THROW(meta.hasWave(), ecs::GroupSingleEntityException);
    EXPECT_THROW(meta.wave(), ecs::GroupSingleEntityException);
}

TEST(ContextUnique, RemoveDestroysTheWholeHolder) {
    GameContext game;
    // Set returns the holder, so further components can be put on it. They do not keep it alive
    // when Combo is removed.
    GameEntity* holder = game.SetCombo(2);
    holder->AddHealth(7.0);
    holder->isDash(true);
    game.RemoveCombo();
    EXPECT_FALSE(holder->isEnabled());
    EXPECT_FALSE(game.hasCombo());
    EXPECT_EQ(game.count(), 0);

    // With the old holder gone, Replace makes a new one, and Set is refused again.
    game.ReplaceCombo(5);
    EXPECT_EQ(game.combo().deadCount, 5);
    EXPECT_NE(ErrorText([&] { game.SetCombo(1); }).find("Could not set Combo!\n"), std::string::npos);
}

TEST(ContextUnique, UniqueFlagsMakeAndDestroyTheirHolder) {
    GameContext game;
    EXPECT_FALSE(game.isRestart());
    EXPECT_EQ(game.restartEntity(), nullptr);
    game.isRestart(true);
    game.isRestart(true);
    EXPECT_EQ(game.count(), 1) << "a second true makes no second holder";
    GameEntity* holder = game.restartEntity();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isRestart());
    // The new holder carries the flag that was asked for and not some other one.
    EXPECT_FALSE(holder->HasComponent(GameComponentsLookup::Dash));

    // false destroys the whole holder, even with other components on it.
    game.isLeapSkill(true);
    // Kept so that the entity can be checked after the context no longer returns it.
    GameEntity* skill = game.leapSkillEntity();
    skill->AddSkill(true);
    game.isLeapSkill(false);
    EXPECT_FALSE(skill->isEnabled());

    game.isRestart(false);
    EXPECT_FALSE(holder->isEnabled());
    // Setting false without a holder does nothing and does not throw, unlike RemoveWave on a
    // context without Wave.
    EXPECT_NO_THROW(game.isRestart(false));
    EXPECT_EQ(game.count(), 0);
}

}  // namespace
