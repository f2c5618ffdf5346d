// The entity accessors: pooling through add and replace, the shared flag instances, listener
// lists, destroyed entities, entity reuse, shared-component interfaces and stored references.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"

namespace {

// Counts what one group reports.
struct GroupEvents {
    // Both counters start at zero and count only what the group reports after Watch has registered
    // the handlers.
    int added = 0;
    int removed = 0;
    // The parameters have to match the group's change signal, although only the fact of the call
    // is used.
    void OnAdded(ecs::Group<GameEntity>&, GameEntity&, int, ecs::IComponent*) { ++added; }
    void OnRemoved(ecs::Group<GameEntity>&, GameEntity&, int, ecs::IComponent*) { ++removed; }
    // Both listeners are bound to this object by pointer, so one GroupEvents gathers the additions
    // and removals of the group it watches. A test calls this before the change it wants to count.
    void Watch(ecs::Group<GameEntity>& group) {
        group.OnEntityAdded.Add(ecs::Group<GameEntity>::ChangeSignal::Listener::Bind<&GroupEvents::OnAdded>(this));
        group.OnEntityRemoved.Add(ecs::Group<GameEntity>::ChangeSignal::Listener::Bind<&GroupEvents::OnRemoved>(this));
    }
};

// The tests use only the addresses of these objects as list entries, so the callback has nothing
// to do.
struct HealthListener : IHealthListener {
    void OnHealth(GameEntity*, double) override {}
};

class EntityAccessors : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so component pools, reusable entities and
    // creation indices start afresh and no test depends on another's leftovers.
    GameContext game;
};

TEST_F(EntityAccessors, ReplacePoolsTheOldInstanceForTheNextAddOfThatIndex) {
    GameEntity* a = game.CreateEntity();
    a->AddHealth(10.0);
    // Only the address matters from here on: after the replace this instance lies in the pool, and
    // the pointer is compared but not read through.
    HealthComponent* first = &a->health();
    a->ReplaceHealth(20.0);
    EXPECT_NE(&a->health(), first);
    EXPECT_EQ(a->health().health, 20.0);

    // The pool belongs to the context, not to the entity, so the instance that the first entity
    // gave up can turn up on a second one.
    GameEntity* b = game.CreateEntity();
    b->AddHealth(5.0);
    EXPECT_EQ(&b->health(), first) << "the next add of Health takes the pooled instance";
    EXPECT_EQ(b->health().health, 5.0) << "with every field overwritten";

    // A second add fails and leaves the first component.
    EXPECT_THROW(b->AddHealth(1.0), ecs::EntityAlreadyHasComponentException);
    // The failed add asked for 1.0; reading 5.0 shows that the existing component was neither
    // replaced nor written to.
    EXPECT_EQ(b->health().health, 5.0);
    // Replace on an entity without the component adds it, and groups see an addition.
    GroupEvents events;
    // The group has to be watched before the replace, or its addition would go uncounted.
    events.Watch(game.GetGroup(GameMatcher::Position()));
    b->ReplacePosition(Vector3(1, 2, 3));
    EXPECT_EQ(events.added, 1);
    EXPECT_EQ(b->position().value, Vector3(1, 2, 3));
    b->RemovePosition();
    // Removing and reading a missing component fail with the same exception, so callers need a
    // has-check first when absence is possible.
    EXPECT_THROW(b->RemovePosition(), ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(b->position(), ecs::EntityDoesNotHaveComponentException);
}

// A flag carries no data, so one static instance stands for it. Setting the flag puts that
// instance on the entity, clearing it pushes the instance to the context's pool, and the next set
// takes it from there.
TEST_F(EntityAccessors, FlagsCycleTheSharedInstanceThroughThePool) {
    GroupEvents events;
    events.Watch(game.GetGroup(GameMatcher::Dash()));
    GameEntity* a = game.CreateEntity();
    GameEntity* b = game.CreateEntity();

    a->isDash(true);
    EXPECT_TRUE(a->isDash());
    EXPECT_EQ(a->GetComponent(GameComponentsLookup::Dash), GameEntity::dashComponent());
    a->isDash(true);  // already set: no change, no signal
    EXPECT_EQ(events.added, 1);
    // Clearing a flag that is absent is a no-op rather than an error, unlike removing a missing
    // data component.
    b->isDash(false);  // not set: nothing
    EXPECT_EQ(events.removed, 0);

    a->isDash(false);
    EXPECT_FALSE(a->isDash());
    EXPECT_EQ(game.GetComponentPool(GameComponentsLookup::Dash).top(), GameEntity::dashComponent());
    b->isDash(true);
    EXPECT_EQ(b->GetComponent(GameComponentsLookup::Dash), GameEntity::dashComponent());
    // An empty pool proves that setting the flag on the second entity took the instance out of the
    // pool instead of merely pointing at the same static object.
    EXPECT_TRUE(game.GetComponentPool(GameComponentsLookup::Dash).empty());
}

// The list goes through [one], [one, one], [one], [one] again and then empty; a last removal with
// the default argument drops the component itself. Adding and removing both go through a replace,
// so groups see them even when the list's content is unchanged.
TEST_F(EntityAccessors, ListenerListsFollowTheAddAndRemoveRules) {
    GroupEvents events;
    events.Watch(game.GetGroup(GameMatcher::HealthListener()));
    HealthListener one;
    HealthListener two;
    GameEntity* e = game.CreateEntity();

    e->AddHealthListener(&one);
    auto list = e->healthListener().value;  // the very list object
    e->AddHealthListener(&one);  // no duplicate check
    EXPECT_EQ(*list, (std::vector<IHealthListener*>{&one, &one}));
    EXPECT_EQ(e->healthListener().value, list) << "the list moves into each new instance";

    // One call takes out one occurrence: [one, one] becomes [one], so a listener registered twice
    // must be removed twice.
    e->RemoveHealthListener(&one);
    EXPECT_EQ(*list, (std::vector<IHealthListener*>{&one}));
    // The earlier calls have already raised the counter, so the next check compares against a
    // snapshot instead of a fixed number.
    const int addedBefore = events.added;
    e->RemoveHealthListener(&two);  // not registered: the list stays, the component is still replaced
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(events.added, addedBefore + 1);

    // Passing false keeps the component after its last listener goes, so hasHealthListener() stays
    // true with nobody registered.
    e->RemoveHealthListener(&one, false);  // last one, kept as an empty list
    ASSERT_TRUE(e->hasHealthListener());
    EXPECT_TRUE(e->healthListener().value->empty());
    e->RemoveHealthListener(&two);  // the default removes the empty component, registered or not
    EXPECT_FALSE(e->hasHealthListener());
    EXPECT_THROW(e->RemoveHealthListener(&one), ecs::EntityDoesNotHaveComponentException);

    e->AddHealthListener(&two);
    EXPECT_EQ(*e->healthListener().value, (std::vector<IHealthListener*>{&two})) << "a new list after removal";
}

// Destroy strips the components and disables the entity, but the pointer can still be used for
// these calls because the context keeps the object for reuse. Which exception follows depends on
// what a call checks first: the enabled state or the component's presence.
TEST_F(EntityAccessors, ADestroyedEntityRefusesChangesAndHoldsNothing) {
    GameEntity* e = game.CreateEntity();
    e->AddHealth(1.0);
    e->isDash(true);
    e->Destroy();
    EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(e->hasHealth());
    EXPECT_FALSE(e->isDash());

    HealthListener listener;
    // The calls are stored as closures so that one loop can expect the same exception from the six
    // of them. They capture by reference and run while the entity and the listener are still in
    // scope.
    const std::vector<std::pair<const char*, std::function<void()>>> notEnabled = {
        {"add", [&] { e->AddHealth(2.0); }},
        {"replace", [&] { e->ReplaceHealth(2.0); }},
        {"remove", [&] { e->RemoveHealth(); }},
        {"flag true", [&] { e->isDash(true); }},
        {"add listener", [&] { e->AddHealthListener(&listener); }},
        {"destroy", [&] { e->Destroy(); }},
    };
    for (const auto& [what, call] : notEnabled) {
        // The trace adds the case's label to a failure, which would otherwise point at the same
        // line for all six.
        SCOPED_TRACE(what);
        EXPECT_THROW(call(), ecs::EntityIsNotEnabledException);
    }
    // The flag is already absent, so there is nothing to change and the enabled state does not
    // come into play.
    EXPECT_NO_THROW(e->isDash(false));
    EXPECT_THROW(e->health(), ecs::EntityDoesNotHaveComponentException);
    // Removing a listener needs the current list first, so the missing component is reported
    // rather than the disabled entity.
    EXPECT_THROW(e->RemoveHealthListener(&listener), ecs::EntityDoesNotHaveComponentException);
}

TEST_F(EntityAccessors, AnEntityObjectIsReusedOnlyAfterItsLastOwnerReleasesIt) {
    GameEntity* e = game.CreateEntity();
    e->AddHealth(3.0);
    // The address of this variable identifies the owner; its value plays no part. Retain and
    // Release must be given the same address.
    const int owner = 0;
    e->Retain(&owner);
    // Saved before Destroy, because the same object carries a new index once it is reused.
    const int oldIndex = e->creationIndex();
    e->Destroy();

    GameEntity* other = game.CreateEntity();
    EXPECT_NE(other, e) << "still retained: not reused";
    e->Release(&owner);

    GameEntity* reused = game.CreateEntity();
    EXPECT_EQ(reused, e);
    // The pointer is the same as before, so the larger creation index is what tells the new life
    // of the object from the old one.
    EXPECT_GT(reused->creationIndex(), oldIndex);
    EXPECT_TRUE(reused->isEnabled());
    EXPECT_FALSE(reused->HasAnyComponent());
}

TEST_F(EntityAccessors, SharedComponentsServeEveryContextThroughTheirInterfaces) {
    ConfigContext config;
    MetaContext meta;
    QuestContext quest;
    // Entities of four different contexts fit into one vector because their classes implement the
    // same interface; the calls in the loop know nothing of the context behind it.
    std::vector<IUniqueIdEntity*> holders = {game.CreateEntity(), config.CreateEntity(), meta.CreateEntity(),
                                             quest.CreateEntity()};
    for (IUniqueIdEntity* holder : holders) {
        holder->AddUniqueId("u1");
        holder->ReplaceUniqueId("u2");
        EXPECT_EQ(holder->uniqueId().id, "u2");
    }
    ConfigEntity* record = config.CreateEntity();
    IDraggableEntity& draggable = *record;
    EXPECT_FALSE(draggable.isDraggable());
    draggable.isDraggable(true);
    // The flag's shared instance belongs to the entity class, so a config entity holds
    // ConfigEntity's instance even when the flag is set through the interface.
    EXPECT_EQ(record->GetComponent(ConfigComponentsLookup::Draggable), ConfigEntity::draggableComponent());
    IConfigIdEntity& configured = *quest.CreateEntity();
    configured.AddConfigId("task_1");
    EXPECT_TRUE(configured.hasConfigId());

    // Text forms in the entity's description.
    GameEntity* e = game.CreateEntity();
    e->AddConfigId("hero");
    e->AddGridElementPosition(Vector3Int(1, 2, 3));
    e->isDash(true);
    // The checks search for fragments, so the order of the components and the text around them
    // stay free to change.
    const std::string text = e->ToString();
    EXPECT_NE(text.find("ConfigId=hero"), std::string::npos) << text;
    EXPECT_NE(text.find("GridElementPosition=(1, 2, 3)"), std::string::npos) << text;
    EXPECT_NE(text.find("Dash"), std::string::npos) << text;
}

// Bounds is stored by value, so moving the caller's box to (5, 5, 5) leaves the component's centre
// at the origin. The zoom range and the timer map are held through shared pointers, so changes
// made outside show up inside the component.
TEST_F(EntityAccessors, ValuesAreCopiedAndReferencesShared) {
    GameEntity* e = game.CreateEntity();
    Bounds box(Vector3(0, 0, 0), Vector3(2, 2, 2));
    auto zoom = std::make_shared<MinMax>(1.0f, 3.0f);
    e->AddCameraBounds(box, zoom);
    box.center = Vector3(5, 5, 5);
    zoom->max = 4.0f;
    EXPECT_EQ(e->cameraBounds().rectBounds.center, Vector3(0, 0, 0));
    EXPECT_EQ(e->cameraBounds().zoomBounds->max, 4.0f);

    auto active = std::make_shared<OrderedMap<std::string, std::shared_ptr<TimerData>>>();
    e->AddTimer(active, std::make_shared<OrderedMap<std::string, std::shared_ptr<TimerData>>>());
    (*active)["spawn"] = std::make_shared<TimerData>();
    EXPECT_TRUE(e->timer().activeTimers->contains("spawn"));

    // An entity field is kept, not retained; a reused target shows through its creation index.
    GameEntity* target = game.CreateEntity();
    const int targetIndex = target->creationIndex();
    e->AddCollectCollectibleProduct(target, targetIndex, 1.0f);
    // Read before Destroy, which makes the context let go of the target and would change the
    // count.
    const int retained = target->retainCount();
    target->Destroy();
    EXPECT_EQ(retained, 1) << "only the context retains the target";
    GameEntity* reused = game.CreateEntity();
    // The checks below mean something only if the object really was reused, so a mismatch ends the
    // test here.
    ASSERT_EQ(reused, target);
    EXPECT_EQ(e->collectCollectibleProduct().targetEntity, reused);
    // The stored pointer now matches a different entity. Only the index saved beside it shows that
    // the reference is stale, so code that follows such a field has to compare both.
    EXPECT_NE(e->collectCollectibleProduct().targetEntityCreationIndex, reused->creationIndex());
}

}  // namespace

TEST(GroupLoop, GeneratedIndicesNameTheComponentsOfEachContext) {
    // UniqueId is shared: its index differs between the contexts, and each context's loop finds it.
    static_assert(ecs::ComponentIndexOf<GameEntity, UniqueIdComponent>::value == GameComponentsLookup::UniqueId);
    // Being a static_assert, a wrong index stops the build instead of failing at run time.
    static_assert(ecs::ComponentIndexOf<ConfigEntity, UniqueIdComponent>::value == ConfigComponentsLookup::UniqueId);
    GameContext game;
    ConfigContext config;
    for (int i = 0; i < 3; ++i) {
        GameEntity* e = game.CreateEntity();
        e->AddUniqueId("g" + std::to_string(i));
        e->AddPosition(Vector3(static_cast<float>(i), 0, 0));
        config.CreateEntity()->AddUniqueId("c" + std::to_string(i));
    }
    std::string seen;
    // The callback's parameters follow the order of the Each type list, not the order of the
    // matcher's parts, which is why position comes first here and second in the matcher.
    game.GetGroup(GameMatcher::AllOf(GameMatcher::UniqueId(), GameMatcher::Position()))
        .Each<PositionComponent, UniqueIdComponent>([&](GameEntity& e, PositionComponent& p, UniqueIdComponent& id) {
            // Equal addresses show that the loop hands out the entity's own component, so writes
            // through the reference would reach the entity.
            EXPECT_EQ(&id, &e.uniqueId());
            seen += id.id + ":" + std::to_string(static_cast<int>(p.value.x)) + " ";
        });
    // The callback may leave out the entity parameter when it needs only the components.
    config.GetGroup(ConfigMatcher::UniqueId()).Each<UniqueIdComponent>([&](UniqueIdComponent& id) {
        seen += id.id + " ";
    });
    // The expected text also fixes the order: entities are visited as they were created, and the
    // game's loop ends before the config loop starts.
    EXPECT_EQ(seen, "g0:0 g1:1 g2:2 c0 c1 c2 ");
}
