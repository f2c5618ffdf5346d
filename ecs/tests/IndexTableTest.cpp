// The index tables of the five contexts: the index rule's telling cases, the whole Game table,
// the descriptors behind componentTypes, and the cached matchers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/ComponentDescriptor.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"

namespace {

// The Game component table, index by index, as the game's data and saved records know it.
const std::vector<std::string> GAME_COMPONENTS = {
    "ActiveContextUIView",
    "ActiveGameState",
    "AnyComboListener",
    "AnyDashListener",
    "AnyEnemyListener",
    "AnyEnemyRemovedListener",
    "AnyFireballSkillListener",
    "AnyHealthListener",
    "AnyHeroListener",
    "AnyHeroRemovedListener",
    "AnyHeroStatsListener",
    "AnyHeroStatUpdatedListener",
    "AnyLeapSkillListener",
    "AnyMinionListener",
    "AnyMinionRemovedListener",
    "AnySkillListener",
    "AnySkillTimerListener",
    "AnySlamSkillListener",
    "AnySpecialWarListener",
    "AnySpecialWarRemovedListener",
    "AnyUseSkillListener",
    "AnyWaveCompleteListener",
    "AssignedContextUIs",
    "Attack",
    "AttackListener",
    "Blocked",
    "Board",
    "BoardListener",
    "CameraBounds",
    "Camera",
    "CameraShake",
    "ChangeGameState",
    "CloneSkill",
    "CollectCollectibleProduct",
    "CollectCollectibleProductListener",
    "CollectibleGold",
    "CollectibleGoldListener",
    "CollectibleProduct",
    "Combo",
    "ComboListener",
    "ConfigId",
    "ContextUIAnchor",
    "ContextUIObject",
    "DashAttack",
    "Dash",
    "Destroyed",
    "DestroyedListener",
    "DestroyTimer",
    "DestroyView",
    "DestroyViewListener",
    "DoubleTapped",
    "Draggable",
    "Dragging",
    "DraggingListener",
    "DraggingRemovedListener",
    "EnemyAttackPower",
    "EnemyAttackPowerListener",
    "Enemy",
    "EnemyForce",
    "EnemyForceListener",
    "EnemyListener",
    "EnterSpecialWar",
    "EnterSpecialWarListener",
    "ExitSpecialWar",
    "ExitSpecialWarListener",
    "Finger",
    "FingerListener",
    "FireballAttack",
    "FireballSkill",
    "GameState",
    "GameStateListener",
    "GameStateTransition",
    "GenerateWave",
    "Grid",
    "GridElementDefinition",
    "GridElementPosition",
    "GridElementSize",
    "Health",
    "HealthListener",
    "Hero",
    "HeroDeadPosition",
    "HeroDeadPositionListener",
    "HeroListener",
    "HeroStats",
    "HeroStatUpdated",
    "Hit",
    "HitListener",
    "LeapJump",
    "LeapSkill",
    "LevelGameState",
    "LockCamera",
    "Minion",
    "MinionListener",
    "MinionLive",
    "MinionLiveListener",
    "Move",
    "MoveListener",
    "MoveRemovedListener",
    "OnEnteredGameState",
    "OnEnteringGameState",
    "OnExitedGameState",
    "OnExitingGameState",
    "OnScreen",
    "OpponentDetected",
    "Pickup",
    "Position",
    "PositionListener",
    "Prefab",
    "PutDown",
    "Restart",
    "ReviveHero",
    "ReviveHeroListener",
    "Rotation",
    "RotationListener",
    "Scale",
    "ScaleListener",
    "Scene",
    "SceneLoaded",
    "SceneLoading",
    "SceneUnloaded",
    "SceneUnloading",
    "Skill",
    "SkillTimer",
    "SkipTimer",
    "SlamSkill",
    "SpawnCollectibleProduct",
    "SpecialEnemy",
    "SpecialEnemyListener",
    "SpecialWar",
    "StatsUpgrade",
    "StatsUpgradeCounter",
    "StatsUpgradeListener",
    "Tappable",
    "Tapped",
    "TappedListener",
    "Timer",
    "TimerListener",
    "TimerRemovedListener",
    "TransitionGameState",
    "UniqueId",
    "UnloadScene",
    "UseSkill",
    "View",
    "WaveComplete",
    "WaveCompleteListener",
};

// Compares the generated table with the handwritten list in full. A component added in the middle
// shifts the indices of those after it, so such a change fails here and cannot slip through
// unnoticed.
TEST(IndexTable, GameTableIsTheWholeListInOrder) {
    ASSERT_EQ(GameComponentsLookup::TotalComponents, 145);
    EXPECT_EQ(GameComponentsLookup::componentNames, GAME_COMPONENTS);
    // This has to hold before the loop indexes componentTypes, so a mismatch ends the test instead
    // of reading past the end.
    ASSERT_EQ(GameComponentsLookup::componentTypes.size(), 145u);
    for (std::size_t i = 0; i < GAME_COMPONENTS.size(); ++i) {
        // The table drops the class suffix while the descriptor keeps it: entry 77 is "Health" in
        // the list and "HealthComponent" as a type name. The streamed index names the entry that
        // failed.
        EXPECT_EQ(GameComponentsLookup::componentTypes[i]->typeName(), GAME_COMPONENTS[i] + "Component") << i;
    }
}

// One row ties together three things that must agree: the generated constant, the index written
// down by hand and the name stored at that index.
struct IndexCase {
    const char* context;
    const char* name;
    int constant;
    int expected;
    // A reference, so the rows share the lookup's own table instead of copying it.
    const std::vector<std::string>& names;
};

// The indices follow the class names sorted without regard to case and with the Component suffix
// included. The rows pick neighbours whose order would flip if either part of that rule were
// dropped.
TEST(IndexTable, TellingCasesOfEveryContext) {
    // Two examples of the rule. DestroyedListener (46) precedes DestroyTimer (47) because "e"
    // sorts before "t" once case is ignored, while a plain ASCII comparison would put the capital
    // T first. CameraBounds (28) precedes Camera (29) because "CameraBoundsComponent" and
    // "CameraComponent" first differ at "B" against "C"; comparing the bare names would put the
    // shorter one first.
    const std::vector<IndexCase> cases = {
        // Case is ignored ("s" before "u", "i" before "s").
        {"Game", "AnyHeroStatsListener", GameComponentsLookup::AnyHeroStatsListener, 10,
         GameComponentsLookup::componentNames},
        {"Game", "AnyHeroStatUpdatedListener", GameComponentsLookup::AnyHeroStatUpdatedListener, 11,
         GameComponentsLookup::componentNames},
        {"Game", "HeroStats", GameComponentsLookup::HeroStats, 83, GameComponentsLookup::componentNames},
        {"Game", "HeroStatUpdated", GameComponentsLookup::HeroStatUpdated, 84, GameComponentsLookup::componentNames},
        {"Game", "DestroyedListener", GameComponentsLookup::DestroyedListener, 46,
         GameComponentsLookup::componentNames},
        {"Game", "DestroyTimer", GameComponentsLookup::DestroyTimer, 47, GameComponentsLookup::componentNames},
        {"Meta", "RefreshingShopProduct", MetaComponentsLookup::RefreshingShopProduct, 49,
         MetaComponentsLookup::componentNames},
        {"Meta", "RefreshShopProduct", MetaComponentsLookup::RefreshShopProduct, 51,
         MetaComponentsLookup::componentNames},
        {"Meta", "CurrencyRechargable", MetaComponentsLookup::CurrencyRechargable, 22,
         MetaComponentsLookup::componentNames},
        {"Meta", "CurrencyRecharge", MetaComponentsLookup::CurrencyRecharge, 23, MetaComponentsLookup::componentNames},
        // The suffix takes part: the longer class name comes first.
        {"Game", "CameraBounds", GameComponentsLookup::CameraBounds, 28, GameComponentsLookup::componentNames},
        {"Game", "Camera", GameComponentsLookup::Camera, 29, GameComponentsLookup::componentNames},
        {"Game", "EnemyAttackPowerListener", GameComponentsLookup::EnemyAttackPowerListener, 56,
         GameComponentsLookup::componentNames},
        {"Game", "Enemy", GameComponentsLookup::Enemy, 57, GameComponentsLookup::componentNames},
        {"Meta", "ClaimDailyRewardChest", MetaComponentsLookup::ClaimDailyRewardChest, 15,
         MetaComponentsLookup::componentNames},
        {"Meta", "ClaimDailyReward", MetaComponentsLookup::ClaimDailyReward, 16, MetaComponentsLookup::componentNames},
        {"Meta", "CurrencyAdded", MetaComponentsLookup::CurrencyAdded, 19, MetaComponentsLookup::componentNames},
        {"Meta", "Currency", MetaComponentsLookup::Currency, 20, MetaComponentsLookup::componentNames},
        {"Quest", "TaskCompleted", QuestComponentsLookup::TaskCompleted, 13, QuestComponentsLookup::componentNames},
        {"Quest", "TaskCompletedListener", QuestComponentsLookup::TaskCompletedListener, 14,
         QuestComponentsLookup::componentNames},
        {"Quest", "Task", QuestComponentsLookup::Task, 15, QuestComponentsLookup::componentNames},
        {"Quest", "TaskSetTask", QuestComponentsLookup::TaskSetTask, 17, QuestComponentsLookup::componentNames},
        // Shared components have their own index in each context.
        {"Config", "UniqueId", ConfigComponentsLookup::UniqueId, 31, ConfigComponentsLookup::componentNames},
        {"Meta", "UniqueId", MetaComponentsLookup::UniqueId, 63, MetaComponentsLookup::componentNames},
        {"Quest", "UniqueId", QuestComponentsLookup::UniqueId, 18, QuestComponentsLookup::componentNames},
        {"Game", "UniqueId", GameComponentsLookup::UniqueId, 139, GameComponentsLookup::componentNames},
        {"Config", "CurrencyShopProductConfig", ConfigComponentsLookup::CurrencyShopProductConfig, 3,
         ConfigComponentsLookup::componentNames},
        {"Input", "InputUpdate", InputComponentsLookup::InputUpdate, 3, InputComponentsLookup::componentNames},
    };
    for (const auto& c : cases) {
        // Names the context as well as the component, since UniqueId appears in four rows.
        SCOPED_TRACE(std::string(c.context) + " " + c.name);
        // The first check covers the constant that code compiles against, the second the name
        // table used at run time. Either could be wrong while the other is right.
        EXPECT_EQ(c.constant, c.expected);
        // The checked at() throws for an index beyond the table, so a table that is too short
        // fails the test instead of reading foreign memory.
        EXPECT_EQ(c.names.at(static_cast<std::size_t>(c.expected)), c.name);
    }
}

// Checks the contexts as built objects, where the table tests above read the lookups directly: a
// context has to pass on the count, name and arrays of its own lookup.
TEST(IndexTable, EveryContextHasItsCountNameAndDescriptors) {
    GameContext game;
    MetaContext meta;
    ConfigContext config;
    QuestContext quest;
    InputContext input;
    // The counts are written out rather than taken from TotalComponents, so a component that is
    // added or lost shows up even if the lookup and the context still agree with each other.
    EXPECT_EQ(game.totalComponents(), 145);
    EXPECT_EQ(meta.totalComponents(), 66);
    EXPECT_EQ(config.totalComponents(), 33);
    EXPECT_EQ(quest.totalComponents(), 20);
    EXPECT_EQ(input.totalComponents(), 4);
    // A context describes itself by its bare name, without the word Context.
    EXPECT_EQ(game.ToString(), "Game");
    EXPECT_EQ(meta.ToString(), "Meta");
    EXPECT_EQ(config.ToString(), "Config");
    EXPECT_EQ(quest.ToString(), "Quest");
    EXPECT_EQ(input.ToString(), "Input");
    // The context reads the index table's own arrays.
    EXPECT_EQ(config.contextInfo().componentNames, &ConfigComponentsLookup::componentNames);

    // The class without the suffix; and a shared class described in each of its contexts.
    EXPECT_EQ(ConfigComponentsLookup::componentTypes[3]->typeName(), "CurrencyShopProductConfig");
    // typeid compares the class itself, so a descriptor with the right text but bound to another
    // class would fail here.
    EXPECT_EQ(ConfigComponentsLookup::componentTypes[3]->typeInfo(), typeid(CurrencyShopProductConfig));
    // UniqueId has index 63 in Meta and 139 in Game, yet the descriptor at Meta's index leads to
    // the same C++ class.
    EXPECT_EQ(MetaComponentsLookup::componentTypes[MetaComponentsLookup::UniqueId]->typeInfo(),
              typeid(UniqueIdComponent));
    // The Input table has only four entries, so it is compared whole; for the larger tables below
    // the ends are checked.
    EXPECT_EQ(InputComponentsLookup::componentNames,
              (std::vector<std::string>{"InputData", "InputDown", "InputUp", "InputUpdate"}));
    // The first and last names together with the count of 66 catch an entry that is added or lost
    // at either end of the table.
    EXPECT_EQ(MetaComponentsLookup::componentNames.front(), "AddEnergy");
    EXPECT_EQ(MetaComponentsLookup::componentNames.back(), "WaveListener");
    EXPECT_EQ(ConfigComponentsLookup::componentNames.back(), "WaveConfig");
    EXPECT_EQ(QuestComponentsLookup::componentNames.back(), "UpdateLoginTaskTracker");
}

// Follows a matcher from the cached single-component objects through composition to the group
// lookup, where equality by content decides whether two queries share a group.
TEST(Matchers, CachedPerComponentNamedAndComposable) {
    // One object per component, for the whole run, carrying the index table's own names.
    EXPECT_EQ(&QuestMatcher::Task(), &QuestMatcher::Task());
    // A single-component matcher is an all-of over one index; 15 is Task's place in the Quest
    // table.
    EXPECT_EQ(QuestMatcher::Task().allOfIndices(), std::optional<std::vector<int>>(std::vector<int>{15}));
    // The any-of part is absent, not an empty list, so readers must test the optional before using
    // it.
    EXPECT_FALSE(QuestMatcher::Task().anyOfIndices().has_value());
    // The addresses are compared: the matcher refers to the lookup's table and does not carry a
    // copy of the names.
    EXPECT_EQ(QuestMatcher::Task().componentNames(), &QuestComponentsLookup::componentNames);
    // The text comes out as "Task" instead of 15 because the matcher knows its name table.
    EXPECT_EQ(QuestMatcher::Task().ToString(), "AllOf(Task)");
    EXPECT_EQ(InputMatcher::InputUp().componentNames(), &InputComponentsLookup::componentNames);

    // The parts are given in the order Position, Hero, but the matcher keeps them sorted: Hero has
    // index 79 and Position 105. That is why the swapped version is equal and both print Hero
    // first.
    const auto both = GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::Hero());
    EXPECT_EQ(both, GameMatcher::AllOf(GameMatcher::Hero(), GameMatcher::Position()));
    EXPECT_EQ(both.ToString(), "AllOf(Hero, Position)");
    // Sorting applies to any-of as well: Enemy (57) is printed before Hero (79) although it was
    // passed second.
    EXPECT_EQ(GameMatcher::AnyOf(GameMatcher::Hero(), GameMatcher::Enemy()).ToString(), "AnyOf(Enemy, Hero)");
    // Built from indices: equal to the cached one, but without names.
    EXPECT_EQ(GameMatcher::AllOf({GameComponentsLookup::Hero}), GameMatcher::Hero());
    // Without a name table the text falls back to the bare index, here 79 for Hero. Equality takes
    // no account of the names, so two equal matchers can print differently.
    EXPECT_EQ(GameMatcher::AllOf({GameComponentsLookup::Hero}).ToString(), "AllOf(79)");
    // A matcher that stands for two components cannot be a part.
    EXPECT_THROW(GameMatcher::AllOf(both), ecs::MatcherException);

    GameContext game;
    // The two matchers are separate objects with their parts in opposite order, yet the context
    // returns the same group. Listeners added through one are therefore on the group that the
    // other query gets.
    EXPECT_EQ(&game.GetGroup(both), &game.GetGroup(GameMatcher::AllOf(GameMatcher::Hero(), GameMatcher::Position())));
}

}  // namespace
