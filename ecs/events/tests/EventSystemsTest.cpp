// Delivery of component events: what each kind hears, when, in which order, and what a listener
// that changes things or throws during a delivery does to the rest of the pass.
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ecs/events/Contexts.h"
#include "ecs/events/Feature.h"
#include "ecs/events/gen/GameEventSystems.gen.h"
#include "ecs/events/gen/MetaEventSystems.gen.h"
#include "ecs/events/tests/Recorder.h"

namespace {

using Lines = std::vector<std::string>;

std::string Line(const std::string& who, const std::string& method, const ecs::Entity* e,
                 const std::string& rest = "") {
    return fmt::format("{}:{}({}{})", who, method, e->creationIndex(), rest);
}

// The event part of the main loop's execute pass: the game events, then the meta events.
class DeliveryTest : public ::testing::Test {
protected:
    DeliveryTest() {
        pass.Add(std::make_unique<GameEventSystems>(contexts)).Add(std::make_unique<MetaEventSystems>(contexts));
    }
    void Pass() { static_cast<ecs::IExecuteSystem&>(pass).Execute(); }

    GameEntity* Game() { return contexts.game().CreateEntity(); }
    void AddMove(GameEntity* e, float targetX) {
        e->ReplaceMove(Vector3{}, Vector3{targetX, 0, 0}, nullptr, 0.5f, 0, Easing::EaseType::Lerp, false, 0);
    }

    Contexts contexts;
    Feature pass;
    CallLog log;
    Recorder view{"view", log};
    Recorder screen{"screen", log};
};

TEST_F(DeliveryTest, OneFrameFollowsTheListOrderAcrossKindsAndContexts) {
    GameEntity* enemy = Game();
    enemy->AddPositionListener(&view);
    enemy->AddMoveListener(&view);
    enemy->AddPosition(Vector3{1, 0, 0});  // changed first, heard after the move
    AddMove(enemy, 3);

    GameEntity* hero = Game();
    MetaEntity* gold = contexts.meta().CreateEntity();
    gold->AddCurrency(0);
    gold->AddCurrencyListener(&screen);
    hero->AddHealthListener(&view);
    hero->AddHealth(10);
    // A game listener's meta change is heard in the same pass, a meta listener's game change in the next.
    bool first = true;
    view.hook = [&](const std::string& method) {
        if (method == "OnHealth" && first) gold->ReplaceCurrency(5);
    };
    screen.hook = [&](const std::string&) {
        if (first) hero->ReplaceHealth(1);
        first = false;
    };

    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", hero, ",10"), Line("view", "OnMove", enemy, ",3,0.5"),
                                 Line("view", "OnPosition", enemy, ",1"), Line("screen", "OnCurrency", gold, ",5")}));
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", hero, ",1")}));
    Pass();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(DeliveryTest, EveryReplaceCountsAsAnAddAndIsDeliveredOncePerPass) {
    GameEntity* enemy = Game();
    enemy->AddHealth(7);
    Pass();
    GameEntity* panel = Game();
    panel->AddAnyHealthListener(&screen);
    enemy->AddHealthListener(&view);  // registering delivers nothing
    Pass();
    EXPECT_TRUE(log.Take().empty());

    enemy->ReplaceHealth(7);  // same value
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", enemy, ",7"), Line("screen", "OnAnyHealth", enemy, ",7")}));

    enemy->ReplaceHealth(6);
    enemy->ReplaceHealth(5);
    enemy->ReplaceHealth(4);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", enemy, ",4"), Line("screen", "OnAnyHealth", enemy, ",4")}));

    // Registered twice: called twice; one removal takes one registration; the last removal takes
    // the listener component away, and the entity no longer passes the filter.
    panel->RemoveAnyHealthListener(&screen);
    enemy->AddHealthListener(&view);
    enemy->ReplaceHealth(3);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", enemy, ",3"), Line("view", "OnHealth", enemy, ",3")}));
    enemy->RemoveHealthListener(&view);
    enemy->ReplaceHealth(2);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", enemy, ",2")}));
    enemy->RemoveHealthListener(&view);
    EXPECT_FALSE(enemy->hasHealthListener());
    enemy->ReplaceHealth(1);
    Pass();
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(DeliveryTest, RemovedKindsHearRemovalsOfLivingEntitiesAndAnyRemovedHearsTheDestroyed) {
    GameEntity* enemy = Game();
    enemy->AddMoveListener(&view);
    enemy->AddMoveRemovedListener(&view);
    AddMove(enemy, 1);
    Pass();
    log.Take();

    AddMove(enemy, 2);  // a replace also raises a removal, which the filter drops
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnMove", enemy, ",2,0.5")}));

    enemy->RemoveMove();
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnMoveRemoved", enemy)}));

    AddMove(enemy, 3);
    enemy->RemoveMove();  // added and removed before the run: only the removal
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnMoveRemoved", enemy)}));

    enemy->isTapped(true);
    enemy->AddTappedListener(&view);
    enemy->isTapped(false);  // a flag set and cleared before the run
    AddMove(enemy, 4);
    enemy->RemoveMove();
    AddMove(enemy, 5);  // removed and added again: only the new values
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnMove", enemy, ",5,0.5")}));

    // Destroyed: its own removal listeners went with it; the any-removed listeners hear it at the
    // next run, as an entity without components that is not reused before then.
    GameEntity* panel = Game();
    panel->AddAnyEnemyRemovedListener(&screen);
    enemy->AddEnemy(false, Vector2{});
    Pass();
    enemy->Destroy();
    EXPECT_EQ(contexts.game().reusableEntitiesCount(), 0);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("screen", "OnAnyEnemyRemoved", enemy, ",components=0")}));
    EXPECT_EQ(contexts.game().reusableEntitiesCount(), 1);
}

TEST_F(DeliveryTest, ListenersChangedDuringADeliveryApplyFromTheNextCopy) {
    Recorder late{"late", log};
    Recorder gone{"gone", log};

    // Own kind: the whole copy is called; the change applies from the next run.
    GameEntity* hero = Game();
    hero->AddHealthListener(&view);
    hero->AddHealthListener(&gone);
    view.hook = [&](const std::string&) {
        hero->RemoveHealthListener(&gone);
        hero->AddHealthListener(&late);
        view.hook = nullptr;
    };
    hero->AddHealth(5);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", hero, ",5"), Line("gone", "OnHealth", hero, ",5")}));
    hero->ReplaceHealth(4);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnHealth", hero, ",4"), Line("late", "OnHealth", hero, ",4")}));
    hero->RemoveHealthListener(&view);
    hero->RemoveHealthListener(&late);

    // Any kind: the change applies from the next entity of the batch.
    GameEntity* panel = Game();
    panel->AddAnyHealthListener(&screen);
    panel->AddAnyHealthListener(&gone);
    screen.hook = [&](const std::string&) {
        panel->RemoveAnyHealthListener(&gone);
        screen.hook = nullptr;
    };
    GameEntity* second = Game();
    hero->ReplaceHealth(3);
    second->AddHealth(9);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("screen", "OnAnyHealth", hero, ",3"), Line("gone", "OnAnyHealth", hero, ",3"),
                                 Line("screen", "OnAnyHealth", second, ",9")}));

    // A listener that takes the component off a later entity of the batch: that entity is skipped.
    screen.hook = [&](const std::string&) { second->RemoveHealth(); };
    hero->ReplaceHealth(2);
    second->ReplaceHealth(8);
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("screen", "OnAnyHealth", hero, ",2")}));
}

// A listener that throws ends the pass: the rest of its batch is lost for good and later systems
// wait for the next pass; the batch is still released.
TEST_F(DeliveryTest, AThrowingListenerLosesTheRestOfItsBatch) {
    Recorder thrower{"thrower", log};
    thrower.hook = [](const std::string&) { throw std::runtime_error("listener failed"); };
    GameEntity* a = Game();
    a->AddHealthListener(&thrower);
    a->AddHealthListener(&view);
    GameEntity* b = Game();
    b->AddHealthListener(&view);
    GameEntity* c = Game();
    c->AddPositionListener(&view);
    a->AddHealth(1);
    b->AddHealth(2);
    c->AddPosition(Vector3{3, 0, 0});

    EXPECT_THROW(Pass(), std::runtime_error);
    EXPECT_EQ(log.Take(), (Lines{Line("thrower", "OnHealth", a, ",1")}));
    Pass();
    EXPECT_EQ(log.Take(), (Lines{Line("view", "OnPosition", c, ",3")}));

    for (GameEntity* e : {a, b, c}) e->Destroy();
    Pass();
    EXPECT_EQ(contexts.game().retainedEntitiesCount(), 0);
}

TEST_F(DeliveryTest, ANullListenerIsRefusedAtDelivery) {
    GameEntity* e = Game();
    e->AddHealthListener(static_cast<IHealthListener*>(nullptr));
    e->AddHealth(1);
    EXPECT_THROW(Pass(), events::NullListenerException);
}

}  // namespace
