// The system lists: Feature's passes, the order of the three event lists and the three cleanup
// lists, and what one frame's cleanup pass takes off.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/events/Contexts.h"
#include "ecs/events/Feature.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/events/gen/GameEventSystems.gen.h"
#include "ecs/events/gen/MetaEventSystems.gen.h"
#include "ecs/events/gen/QuestEventSystems.gen.h"
#include "ecs/events/tests/Recorder.h"
#include "ecs/gen/InputApi.gen.h"

namespace {

using Names = std::vector<std::string>;

// The delivery order: by component name without the suffix, then added, any added, removed, any
// removed; the view's late events (Destroyed, DestroyView, Position, Rotation, Scale) last.
const Names GAME_EVENTS = {
    "AttackEventSystem",
    "BoardEventSystem",
    "CollectCollectibleProductEventSystem",
    "CollectibleGoldEventSystem",
    "ComboEventSystem",
    "AnyComboEventSystem",
    "AnyDashEventSystem",
    "DraggingEventSystem",
    "DraggingRemovedEventSystem",
    "EnemyEventSystem",
    "AnyEnemyEventSystem",
    "AnyEnemyRemovedEventSystem",
    "EnemyAttackPowerEventSystem",
    "EnemyForceEventSystem",
    "EnterSpecialWarEventSystem",
    "ExitSpecialWarEventSystem",
    "FingerEventSystem",
    "AnyFireballSkillEventSystem",
    "GameStateEventSystem",
    "HealthEventSystem",
    "AnyHealthEventSystem",
    "HeroEventSystem",
    "AnyHeroEventSystem",
    "AnyHeroRemovedEventSystem",
    "HeroDeadPositionEventSystem",
    "AnyHeroStatsEventSystem",
    "AnyHeroStatUpdatedEventSystem",
    "HitEventSystem",
    "AnyLeapSkillEventSystem",
    "MinionEventSystem",
    "AnyMinionEventSystem",
    "AnyMinionRemovedEventSystem",
    "MinionLiveEventSystem",
    "MoveEventSystem",
    "MoveRemovedEventSystem",
    "ReviveHeroEventSystem",
    "AnySkillEventSystem",
    "AnySkillTimerEventSystem",
    "AnySlamSkillEventSystem",
    "SpecialEnemyEventSystem",
    "AnySpecialWarEventSystem",
    "AnySpecialWarRemovedEventSystem",
    "StatsUpgradeEventSystem",
    "TappedEventSystem",
    "TimerEventSystem",
    "TimerRemovedEventSystem",
    "AnyUseSkillEventSystem",
    "WaveCompleteEventSystem",
    "AnyWaveCompleteEventSystem",
    "DestroyedEventSystem",
    "DestroyViewEventSystem",
    "PositionEventSystem",
    "RotationEventSystem",
    "ScaleEventSystem",
};
// Sorted by the same rule as the game list, but with no late group at the end. A shorter component
// name comes before the longer names that begin with it, so both Currency systems precede
// CurrencyRecharge, and within one component the entity's own event precedes the any event.
const Names META_EVENTS = {
    "CurrencyEventSystem",
    "AnyCurrencyEventSystem",
    "CurrencyRechargeEventSystem",
    "CurrencyRechargeRemovedEventSystem",
    "AnyDailyRewardEventSystem",
    "AnyDailyShopProductEventSystem",
    "AnyDailyShopProductRemovedEventSystem",
    "DailyShopProductPurchasedEventSystem",
    "ExtraEnergyRechargeEventSystem",
    "ExtraRechargeLimitEventSystem",
    "FreePurchaseCounterEventSystem",
    "AnyFreePurchaseCounterEventSystem",
    "InfiniteCurrencyEventSystem",
    "InfiniteCurrencyRemovedEventSystem",
    "PlayerLevelEventSystem",
    "AnyPlayerLevelEventSystem",
    "PurchasedProductsEventSystem",
    "RefreshingShopProductEventSystem",
    "AnyShopProductEventSystem",
    "AnyShopProductRemovedEventSystem",
    "StageEventSystem",
    "AnyStageEventSystem",
    "TaskProgressionEventSystem",
    "AnyTaskProgressionEventSystem",
    "AnyTaskSetEventSystem",
    "AnyTaskSetRemovedEventSystem",
    "TimedShopProductEventSystem",
    "AnyTimedShopProductRemovedEventSystem",
    "WaveEventSystem",
    "AnyWaveEventSystem",
};
// Task sorts before TaskCompleted and TaskSetTask because it is their common beginning. The order
// matters to listeners: when one frame changes both components, Task events are delivered first.
const Names QUEST_EVENTS = {
    "TaskEventSystem",           "AnyTaskEventSystem",
    "TaskCompletedEventSystem",  "AnyTaskCompletedEventSystem",
    "AnyTaskSetTaskEventSystem", "AnyTaskSetTaskRemovedEventSystem",
};

// Each list is compared as a whole vector, so a missing, extra or swapped system fails the test.
// Adding an event or cleanup component means adding its name here at its sorted or declared place.
TEST(ListsTest, EventAndCleanupListsHoldTheirSystemsInOrder) {
    Contexts contexts;
    EXPECT_EQ(GameEventSystems(contexts).SystemNames(), GAME_EVENTS);
    EXPECT_EQ(MetaEventSystems(contexts).SystemNames(), META_EVENTS);
    EXPECT_EQ(QuestEventSystems(contexts).SystemNames(), QUEST_EVENTS);
    // Order matters for entities carrying several markers. DestroySceneUnloaded runs first, so an
    // entity that is also marked Destroyed is already gone when DestroyDestroyed comes sixth.
    EXPECT_EQ(GameCleanupSystems(contexts).SystemNames(),
              (Names{"DestroySceneUnloadedGameSystem", "RemoveDestroyViewGameSystem", "RemoveTappedGameSystem",
                     "RemoveDoubleTappedGameSystem", "RemovePickupGameSystem", "DestroyDestroyedGameSystem",
                     "RemovePutDownGameSystem", "RemoveSkipTimerGameSystem"}));
    EXPECT_EQ(InputCleanupSystems(contexts).SystemNames(), (Names{"DestroyInputDataInputSystem"}));
    EXPECT_EQ(MetaCleanupSystems(contexts).SystemNames(),
              (Names{"RemoveCurrencyAddedMetaSystem", "RemoveCurrencyRemovedMetaSystem"}));
}

// --- Feature ---------------------------------------------------------------------------------

struct PassLog {
    // One log is shared by all systems of a test, so the order of calls across different systems
    // can be checked and not just their number.
    std::vector<std::string> lines;
};

// Takes part in the initialize pass alone. It does not derive from NamedSystem, which is why a
// list reports it as "?".
class InitOnly : public ecs::IInitializeSystem {
public:
    explicit InitOnly(PassLog& log) : log_(log) {}
    void Initialize() override { log_.lines.push_back("init"); }

private:
    PassLog& log_;
};

// One object with two pass interfaces. The list has to find both of them on the same child, so a
// single Add must give one "execute" and one "cleanup" line.
class ExecuteAndCleanup : public ecs::IExecuteSystem, public ecs::ICleanupSystem {
public:
    explicit ExecuteAndCleanup(PassLog& log) : log_(log) {}
    void Execute() override { log_.lines.push_back("execute"); }
    void Cleanup() override { log_.lines.push_back("cleanup"); }

private:
    PassLog& log_;
};

// Added first in the pass test although its line must come last, which shows that the passes, not
// the order of adding, separate the kinds of calls.
class TearDownOnly : public ecs::ITearDownSystem {
public:
    explicit TearDownOnly(PassLog& log) : log_(log) {}
    void TearDown() override { log_.lines.push_back("teardown"); }

private:
    PassLog& log_;
};

namespace named_testing {

// Lives in a nested namespace so that the name check has a qualifier to strip. It has no
// Initialize of its own and relies on the inherited one.
class ScopedQuietSystem : public EmptyInitializeSystem, public NamedSystem<ScopedQuietSystem> {};

}  // namespace named_testing

// Does nothing when run; it serves as a child that can be recognised by name and looked up by
// class.
class PlainNamedSystem : public ecs::IExecuteSystem, public NamedSystem<PlainNamedSystem> {
public:
    void Execute() override {}
};

// The second template argument makes Feature the base, so this is a list that reports its own
// class name instead of "Feature".
class NamedList : public NamedSystem<NamedList, Feature> {
public:
    // Filled in the constructor, so every NamedList brings a nested PlainNamedSystem, which the
    // lookup test below depends on.
    NamedList() { Add(std::make_unique<PlainNamedSystem>()); }
};

TEST(ListsTest, NamedSystemsTellTheirClassNameWithoutNamespacesAndAnEmptyInitializeRunsInItsPass) {
    // Checked at compile time: the name must be a constant expression, and the enclosing
    // namespaces must not appear in it.
    static_assert(systemnames::ClassName<named_testing::ScopedQuietSystem>() == "ScopedQuietSystem");
    Feature root;
    root.Add(std::make_unique<PlainNamedSystem>())
        .Add(std::make_unique<named_testing::ScopedQuietSystem>())
        .Add(std::make_unique<NamedList>());
    // Only direct children are listed. NamedList holds a PlainNamedSystem of its own, yet the
    // result has three names and not four.
    EXPECT_EQ(root.SystemNames(), (Names{"PlainNamedSystem", "ScopedQuietSystem", "NamedList"}));
    // A child is found by its class; one held only by a nested list is not.
    EXPECT_EQ(root.Get<NamedList>().systemName(), "NamedList");
    // Found because root holds one directly. In nestedOnly the same class sits one level down, so
    // Get throws instead of searching further.
    EXPECT_EQ(root.Get<PlainNamedSystem>().systemName(), "PlainNamedSystem");
    Feature nestedOnly;
    nestedOnly.Add(std::make_unique<NamedList>());
    EXPECT_THROW(nestedOnly.Get<PlainNamedSystem>(), std::out_of_range);
    // Nothing is compared after these two passes; they have to run through the empty systems and
    // the nested list without throwing.
    root.Initialize();
    root.Execute();
}

TEST(ListsTest, FeatureRunsEachPassOverTheChildrenThatTakePartInIt) {
    // Declared before the lists, so it is destroyed after the systems that hold a reference to it.
    PassLog log;
    Feature root("_Systems");
    auto nested = std::make_unique<Feature>();
    nested->Add(std::make_unique<InitOnly>(log)).Add(std::make_unique<ExecuteAndCleanup>(log));
    // Add returns the list it was called on, which makes chaining possible. The address check
    // below would fail if it returned the added child or a copy.
    Feature& same =
        root.Add(std::make_unique<TearDownOnly>(log)).Add(std::move(nested)).Add(std::make_unique<InitOnly>(log));
    EXPECT_EQ(&same, &root);
    // The nested Feature was given no name and reports "Feature", while the two systems without a
    // name report "?".
    EXPECT_EQ(root.SystemNames(), (Names{"?", "Feature", "?"}));

    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    // The first "init" comes from the nested list, the second child, and the second from root's
    // third child. The nested system then gives "execute" and "cleanup", and root's first child
    // ends with "teardown".
    EXPECT_EQ(log.lines, (Names{"init", "init", "execute", "cleanup", "teardown"}));
}

// The reactive system sits one level below root, so each of the three calls on root has an effect
// only if it is passed down through the nested list.
TEST(ListsTest, DeactivatingAndClearingReactiveSystemsWalksNestedLists) {
    Contexts contexts;
    CallLog log;
    Recorder view{"view", log};
    Feature root;
    auto events = std::make_unique<Feature>();
    events->Add(std::make_unique<HealthEventSystem>(contexts));
    root.Add(std::move(events));
    GameEntity* hero = contexts.game().CreateEntity();
    hero->AddHealthListener(&view);

    // Health is added while the system is inactive, so the change is not collected. Activating
    // again does not bring it back, and Execute delivers nothing.
    root.DeactivateReactiveSystems();
    hero->AddHealth(1);
    root.ActivateReactiveSystems();
    root.Execute();
    EXPECT_TRUE(log.Take().empty());

    // This change is collected, since the system is active again, but it is cleared before Execute
    // can deliver it.
    hero->ReplaceHealth(2);
    root.ClearReactiveSystems();
    root.Execute();
    EXPECT_TRUE(log.Take().empty());

    // The counter-check: an ordinary change gives exactly one call. Without it, the two empty logs
    // above would also pass if the listener were never reached. It also shows that the values 1
    // and 2 are not delivered late.
    hero->ReplaceHealth(3);
    root.Execute();
    EXPECT_EQ(log.Take().size(), 1u);
}

// --- One frame ---------------------------------------------------------------------------------

// Stands for the battle systems: marks the given entities during the execute pass.
class MarkSystem : public ecs::IExecuteSystem {
public:
    explicit MarkSystem(std::function<void()> mark) : mark_(std::move(mark)) {}
    // The hook is dropped after its first run. The test executes the frame twice, and the second
    // pass must not mark the enemy again, because cleanup has destroyed it by then.
    void Execute() override {
        if (mark_) mark_();
        mark_ = nullptr;
    }

private:
    std::function<void()> mark_;
};

TEST(ListsTest, OneFrameDeliversMarkersThenTheCleanupPassTakesThemOff) {
    Contexts contexts;
    CallLog log;
    Recorder view{"view", log};
    GameEntity* enemy = contexts.game().CreateEntity();
    // The enemy needs this component so that its destruction counts as a removal for the
    // any-removed listener on the panel.
    enemy->AddEnemy(false, Vector2{});
    enemy->AddTappedListener(&view);
    enemy->AddDestroyedListener(&view);
    // The listener sits on an entity of its own, which carries no cleanup marker and therefore
    // still exists in the second frame.
    GameEntity* panel = contexts.game().CreateEntity();
    panel->AddAnyEnemyRemovedListener(&view);
    GameEntity* unloaded = contexts.game().CreateEntity();
    unloaded->isSceneUnloaded(true);
    unloaded->isDestroyed(true);  // destroyed once, by the first system of the list
    // Carries five markers that the game list removes one by one: PutDown, SkipTimer, Pickup,
    // DoubleTapped and DestroyView. The entity itself has to survive.
    GameEntity* dropped = contexts.game().CreateEntity();
    dropped->AddPutDown(Vector2{}, Vector2{});
    dropped->AddSkipTimer("revive");
    dropped->isPickup(true);
    dropped->isDoubleTapped(true);
    dropped->isDestroyView(true);
    InputEntity* touch = contexts.input().CreateEntity();
    touch->AddInputData(Vector2{}, Vector2{});
    MetaEntity* gold = contexts.meta().CreateEntity();
    gold->AddCurrencyAdded(5);
    gold->AddCurrencyRemoved(2);

    Feature frame;
    // The marks are set inside the execute pass, ahead of the event systems in the same list, so
    // they are delivered in the same frame. Added after GameEventSystems, this system would mark
    // too late for the first Execute.
    frame.Add(std::make_unique<MarkSystem>([&] {
        enemy->isTapped(true);
        enemy->isDestroyed(true);
    }));
    frame.Add(std::make_unique<GameEventSystems>(contexts));
    frame.Add(std::make_unique<GameCleanupSystems>(contexts));
    frame.Add(std::make_unique<InputCleanupSystems>(contexts));
    frame.Add(std::make_unique<MetaCleanupSystems>(contexts));

    frame.Execute();
    // Tapped comes before Destroyed although both were set together, because Destroyed belongs to
    // the late group. No removal is logged yet, as the enemy still has its component.
    EXPECT_EQ(log.Take(), (Names{"view:OnTapped(" + std::to_string(enemy->creationIndex()) + ")",
                                 "view:OnDestroyed(" + std::to_string(enemy->creationIndex()) + ")"}));
    // Read before the cleanup pass destroys the enemy, for use in the expected text of the second
    // frame.
    const int enemyIndex = enemy->creationIndex();
    frame.Cleanup();
    // Three ways to be destroyed: by the Destroyed marker, by SceneUnloaded, and by carrying
    // InputData.
    EXPECT_FALSE(enemy->isEnabled());
    EXPECT_FALSE(unloaded->isEnabled());
    EXPECT_FALSE(touch->isEnabled());
    // Here the systems take off components and leave the entity: five from dropped, two from gold.
    EXPECT_TRUE(dropped->isEnabled());
    EXPECT_EQ(dropped->componentCount(), 0);
    EXPECT_EQ(gold->componentCount(), 0);

    // The enemy destroyed by the cleanup pass reaches the any-removed listeners next frame.
    frame.Execute();
    // The count of 0 shows that the listener gets the entity after its components are gone, so it
    // can't read the enemy's data there. Tapped and Destroyed are not repeated.
    EXPECT_EQ(log.Take(), (Names{"view:OnAnyEnemyRemoved(" + std::to_string(enemyIndex) + ",components=0)"}));
}

}  // namespace
