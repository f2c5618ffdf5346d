// Entities: add/replace/remove and their pooling, flags, destroy, reuse and owner tracking.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/tests/TestContext.h"

using namespace ecs::testing;

namespace {

// Records a group's signals as text, e.g. "removed:Health".
struct SignalLog {
    // Lines stand in the order the signals arrive. Tests clear the list after their setup, so that
    // it holds just the signals of the step under test.
    std::vector<std::string> lines;
    // The listeners capture this log by address and are registered under it as owner, so the log
    // must stay in place for as long as the group signals.
    void Watch(ecs::Group<TestEntity>& g) {
        g.OnEntityAdded.Add({this, [this](auto&, TestEntity& e, int i, ecs::IComponent*) {
                                 // The suffix appears when the entity is already disabled at the
                                 // time of the signal, which is how a removal by Destroy differs
                                 // from a plain one in the log.
                                 lines.push_back("added:" + e.ComponentName(i) + (e.isEnabled() ? "" : ":disabled"));
                             }});
        g.OnEntityRemoved.Add({this, [this](auto&, TestEntity& e, int i, ecs::IComponent*) {
                                   lines.push_back("removed:" + e.ComponentName(i) +
                                                   (e.isEnabled() ? "" : ":disabled"));
                               }});
        g.OnEntityUpdated.Add({this, [this](auto&, TestEntity& e, int i, ecs::IComponent*, ecs::IComponent*) {
                                   lines.push_back("updated:" + e.ComponentName(i));
                               }});
    }
};

}  // namespace

TEST(Entity, AddGetRemoveAndTheirErrors) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(10);
    EXPECT_TRUE(e->hasHealth());
    EXPECT_EQ(e->health()->value, 10);
    EXPECT_EQ(e->GetComponentIndices(), std::vector<int>{Lookup::Health});

    // A second add fails and leaves the first component in place.
    HealthComponent* first = e->health();
    try {
        e->AddHealth(20);
        FAIL() << "second add must throw";
    } catch (const ecs::EntityAlreadyHasComponentException& ex) {
        EXPECT_EQ(ex.index(), Lookup::Health);
        EXPECT_EQ(ex.componentName(), "Health");
        // The entity text gives the creation index and the components held; Health prints with its
        // value. It shows 10, not 20, so it describes the entity as the failed add left it.
        EXPECT_EQ(ex.entityText(), "Entity_0(Health=10)");
    }
    // Checks the pointer as well as the value: a failed add that swapped in an equal component
    // would break code holding the first one.
    EXPECT_EQ(e->health(), first);
    EXPECT_EQ(first->value, 10);

    e->RemoveHealth();
    EXPECT_FALSE(e->hasHealth());
    // Removing twice is an error and not a silent no-op, and the typed getter throws for an absent
    // component instead of returning null.
    EXPECT_THROW(e->RemoveHealth(), ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(e->health(), ecs::EntityDoesNotHaveComponentException);
    // The generic error base catches every kind.
    EXPECT_THROW(e->GetComponent(Lookup::Health), ecs::EcsException);
}

TEST(Entity, HasAllAndHasAnyOfIndexLists) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    EXPECT_FALSE(e->HasAnyComponent());
    e->AddHealth(1);
    e->AddPosition(0, 0);
    EXPECT_TRUE(e->HasAnyComponent());
    EXPECT_TRUE(e->HasComponents({Lookup::Health, Lookup::Position}));
    EXPECT_FALSE(e->HasComponents({Lookup::Health, Lookup::Name}));
    // An empty list asks for nothing, so the all-of question is true; the any-of question below is
    // false for an empty list, as no index in it can be present.
    EXPECT_TRUE(e->HasComponents({}));
    EXPECT_TRUE(e->HasAnyComponent({Lookup::Name, Lookup::Position}));
    EXPECT_FALSE(e->HasAnyComponent({Lookup::Name, Lookup::Velocity}));
    EXPECT_FALSE(e->HasAnyComponent(std::vector<int>{}));
}

TEST(Entity, ReplacedInstanceGoesToThePoolAndIsHandedOutNext) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddHealth(1);
    HealthComponent* old = a->health();
    a->ReplaceHealth(2);
    // The new value goes into another instance, so listeners can still be shown the old one with
    // its old value.
    EXPECT_NE(a->health(), old);
    EXPECT_EQ(a->health()->value, 2);
    // The replaced instance is on top of the pool, which makes it the next one handed out for this
    // index.
    EXPECT_EQ(ctx.GetComponentPool(Lookup::Health).top(), old);

    // The next add of that index on any entity receives that very instance, with its new value.
    b->AddHealth(7);
    // A component pointer kept across a replace is therefore stale in a quiet way: old was a's
    // health and is now b's, with the value 7.
    EXPECT_EQ(b->health(), old);
    EXPECT_EQ(old->value, 7);
    EXPECT_TRUE(ctx.GetComponentPool(Lookup::Health).empty());

    // Remove pools too.
    b->RemoveHealth();
    EXPECT_EQ(ctx.GetComponentPool(Lookup::Health).top(), old);
}

TEST(Entity, ReplaceOfTheSameInstanceSignalsAndPoolsNothing) {
    TestContext ctx;
    SignalLog log;
    log.Watch(ctx.GetGroup(M(Lookup::Health)));
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(5);
    HealthComponent* c = e->health();
    // Drops the "added:Health" line that came from the setup.
    log.lines.clear();

    // Writing to the component in place raises no signal. Passing the same instance to
    // ReplaceComponent is what tells the groups about the change.
    c->value = 6;
    e->ReplaceComponent(Lookup::Health, c);
    EXPECT_EQ(e->health(), c);
    // The instance is both the old and the new component here. Pooling it would let another entity
    // receive a component that e still holds.
    EXPECT_TRUE(ctx.GetComponentPool(Lookup::Health).empty());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"removed:Health", "added:Health", "updated:Health"}));
}

TEST(Entity, ReplaceOnAnAbsentComponentAddsAndReplaceWithNullRemoves) {
    TestContext ctx;
    SignalLog log;
    log.Watch(ctx.GetGroup(M(Lookup::Health)));
    TestEntity* e = ctx.CreateEntity();

    e->ReplaceComponent(Lookup::Health, nullptr);  // nothing to add
    EXPECT_FALSE(e->hasHealth());
    EXPECT_TRUE(log.lines.empty());

    // On an entity without the component this logs a lone add; there is no old instance, so
    // neither "removed" nor "updated" appears.
    e->ReplaceHealth(3);
    EXPECT_EQ(log.lines, std::vector<std::string>{"added:Health"});

    HealthComponent* c = e->health();
    // A null replacement ends like a remove: the group reports the departure and the old instance
    // goes to the pool.
    e->ReplaceComponent(Lookup::Health, nullptr);
    EXPECT_FALSE(e->hasHealth());
    EXPECT_EQ(log.lines.back(), "removed:Health");
    EXPECT_EQ(ctx.GetComponentPool(Lookup::Health).top(), c);
}

TEST(Entity, FlagSharedInstanceCyclesThroughThePool) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    SignalLog log;
    log.Watch(ctx.GetGroup(M(Lookup::Destroyed)));

    a->isDestroyed(true);
    b->isDestroyed(true);
    // A flag has no value of its own, so both entities hold one shared instance. Comparing
    // component pointers therefore says nothing about which entity is meant.
    EXPECT_EQ(a->GetComponent(Lookup::Destroyed), TestEntity::destroyedComponent());
    EXPECT_EQ(b->GetComponent(Lookup::Destroyed), TestEntity::destroyedComponent());

    a->isDestroyed(true);  // already set: no change, no signal
    // One line for each of the two entities; the repeated set on a added none.
    EXPECT_EQ(log.lines.size(), 2u);

    a->isDestroyed(false);
    auto& pool = ctx.GetComponentPool(Lookup::Destroyed);
    // The shared instance is in the pool although b still holds it. That is harmless for a flag
    // without data, but would mix up the values of an ordinary component.
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.top(), TestEntity::destroyedComponent());
    a->isDestroyed(false);  // already clear: nothing
    // Two adds and one removal make 3; clearing the flag a second time adds no line.
    EXPECT_EQ(log.lines.size(), 3u);

    // Setting it again takes the instance back from the pool.
    b->isDestroyed(false);
    b->isDestroyed(true);
    // The pool held 1 entry, b's clearing made it 2 and b's setting took one back. The same
    // instance may thus lie in the pool more than once.
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(b->GetComponent(Lookup::Destroyed), TestEntity::destroyedComponent());
}

TEST(Entity, DestroyRemovesComponentsInIndexOrderWhileDisabled) {
    TestContext ctx;
    SignalLog log;
    log.Watch(ctx.GetGroup(ecs::AnyOf(M(Lookup::Health), M(Lookup::Name), M(Lookup::Position))));
    TestEntity* e = ctx.CreateEntity();
    // The components are added in the reverse of their index order, so the first removal reported
    // tells the two orders apart.
    e->AddPosition(1, 2);
    e->AddName("n");
    e->AddHealth(1);
    log.lines.clear();

    e->Destroy();
    // The any-of group drops the entity on the first removal; it then no longer hears of it.
    EXPECT_EQ(log.lines, std::vector<std::string>{"removed:Health:disabled"});
    EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(e->HasAnyComponent());
    EXPECT_EQ(ctx.count(), 0);
    EXPECT_FALSE(ctx.HasEntity(e));

    // Per-index group: every removal in index order, each seen with isEnabled() false.
    TestContext ctx2;
    // The three groups write to one list, which makes the order of removals across groups visible.
    std::vector<std::string> seen;
    for (int i : {Lookup::Health, Lookup::Name, Lookup::Position}) {
        ctx2.GetGroup(M(i)).OnEntityRemoved.Add({&seen, [&seen](auto&, TestEntity& x, int idx, ecs::IComponent* c) {
                                                     seen.push_back(x.ComponentName(idx) +
                                                                    (x.isEnabled() ? ":enabled" : ":disabled") +
                                                                    (c != nullptr ? "" : ":null"));
                                                 }});
    }
    TestEntity* f = ctx2.CreateEntity();
    f->AddPosition(0, 0);
    f->AddHealth(1);
    f->AddName("x");
    f->Destroy();
    // They were added as Position, Health, Name, so this result follows the indices and not the
    // order of adding.
    EXPECT_EQ(seen, (std::vector<std::string>{"Health:disabled", "Name:disabled", "Position:disabled"}));
    EXPECT_EQ(ctx2.GetComponentPool(Lookup::Name).size(), 1u);
}

TEST(Entity, DestroyedEntityRefusesChanges) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(1);
    // The pointer stays usable after this, because the context keeps the object for reuse instead
    // of freeing it. The calls below rely on that.
    e->Destroy();

    struct Case {
        const char* what;
        std::function<void()> op;
        const char* operation;
        const char* component;
    };
    // Setting a flag is reported as "add", since it adds the flag's component. Destroy concerns no
    // single component, so its component name is empty.
    const std::vector<Case> cases{
        {"add", [&] { e->AddName("x"); }, "add", "Name"},
        {"replace", [&] { e->ReplaceHealth(2); }, "replace", "Health"},
        {"remove", [&] { e->RemoveHealth(); }, "remove", "Health"},
        {"flag true", [&] { e->isDestroyed(true); }, "add", "Destroyed"},
        {"destroy", [&] { e->Destroy(); }, "destroy", ""},
    };
    for (const auto& c : cases) {
        try {
            c.op();
            // ADD_FAILURE records the failure and goes on, so one operation that fails to throw
            // does not hide the cases after it; FAIL would end the test.
            ADD_FAILURE() << c.what << " must throw";
        } catch (const ecs::EntityIsNotEnabledException& ex) {
            EXPECT_EQ(ex.operation(), c.operation) << c.what;
            EXPECT_EQ(ex.componentName(), c.component) << c.what;
            EXPECT_EQ(ex.entityText(), "Entity_0()") << c.what;
        }
    }
    e->isDestroyed(false);  // setting a flag to false does nothing
    // Reading is not refused for being disabled; it fails because the component is gone.
    EXPECT_THROW(e->health(), ecs::EntityDoesNotHaveComponentException);
}

TEST(Entity, ObjectIsReusedOnlyAfterItsLastOwnerReleasesIt) {
    // Creation indices start at 5 here, so the entities below get 5, 6 and 7.
    TestContext ctx(5);
    TestEntity* e = ctx.CreateEntity();
    EXPECT_EQ(e->creationIndex(), 5);
    e->AddHealth(1);
    int owner = 0;
    e->Retain(&owner);
    e->Destroy();
    // The context has given up its own hold, and the one left is owner's. Until that is released
    // the object counts as retained, not as reusable.
    EXPECT_EQ(e->retainCount(), 1);
    EXPECT_EQ(ctx.retainedEntitiesCount(), 1);

    TestEntity* other = ctx.CreateEntity();  // still held: a new object
    EXPECT_NE(other, e);
    EXPECT_EQ(other->creationIndex(), 6);

    e->Release(&owner);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
    TestEntity* reused = ctx.CreateEntity();
    EXPECT_EQ(reused, e);
    // The address is that of the first entity, but the number is new. The creation index is what
    // tells two lives of one object apart.
    EXPECT_EQ(reused->creationIndex(), 7);
    EXPECT_TRUE(reused->isEnabled());
    EXPECT_FALSE(reused->HasAnyComponent());
    EXPECT_EQ(reused->retainCount(), 1);  // the context
}

TEST(Entity, RefIsNoneOnceTheEntityIsDestroyedOrItsObjectReused) {
    TestContext ctx;
    TestEntity* first = ctx.CreateEntity();
    TestEntity* second = ctx.CreateEntity();
    ecs::EntityRef<TestEntity> destroyed = first;
    ecs::EntityRef<TestEntity> live = second;
    EXPECT_EQ(destroyed.get(), first);
    EXPECT_EQ(destroyed.creationIndex(), 0);

    first->Destroy();
    // The object still exists in memory at this point, so the reference has to test whether its
    // entity is alive, not just whether a pointer is set.
    EXPECT_EQ(destroyed.get(), nullptr);
    EXPECT_FALSE(destroyed);

    TestEntity* next = ctx.CreateEntity();
    ASSERT_EQ(next, first);  // the same object, for a new entity
    // The object is enabled again and at the same address, so neither check is enough; the
    // reference also has to remember the creation index it was made with.
    EXPECT_EQ(destroyed.get(), nullptr);
    ecs::EntityRef<TestEntity> reused = next;
    EXPECT_EQ(reused.get(), next);
    // Equal addresses do not make two references equal when they were made for different entities.
    EXPECT_FALSE(reused == destroyed);

    EXPECT_EQ(live.get(), second);
    EXPECT_TRUE(live);
    live.reset();
    EXPECT_EQ(live.get(), nullptr);
    EXPECT_EQ(ecs::EntityRef<TestEntity>().get(), nullptr);
}

TEST(Entity, OwnerTrackingHoldsAnyNumberOfOwnersInRetainOrder) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    std::vector<int> owners(10);  // more than the counter keeps inline
    for (int& o : owners) e->Retain(&o);
    // Ten owners and the context.
    EXPECT_EQ(e->retainCount(), 11);
    EXPECT_THROW(e->Retain(&owners[0]), ecs::EntityIsAlreadyRetainedByOwnerException);
    // The first and the last owner are both tried, so the search for a duplicate must cover the
    // owners beyond the inline storage too.
    EXPECT_THROW(e->Retain(&owners[9]), ecs::EntityIsAlreadyRetainedByOwnerException);

    // Releasing from the middle and from both ends must close the gaps without reordering the
    // rest; the expected list below is the original order less 4, 0 and 9.
    for (int i : {4, 0, 9}) e->Release(&owners[static_cast<std::size_t>(i)]);  // middle, first, last
    EXPECT_THROW(e->Release(&owners[4]), ecs::EntityIsNotRetainedByOwnerException);
    EXPECT_FALSE(e->IsRetainedBy(&owners[4]));
    EXPECT_TRUE(e->IsRetainedBy(&owners[5]));
    const auto* counter = dynamic_cast<const ecs::OwnerTrackingRefCounter*>(e->refCounter());
    ASSERT_NE(counter, nullptr);
    const std::vector<const void*> expected{&owners[1], &owners[2], &owners[3], &owners[5],
                                            &owners[6], &owners[7], &owners[8]};
    // 11 holds less the 3 released leave 8: the context and seven owners.
    ASSERT_EQ(counter->owners().size(), 8u);  // the context first
    EXPECT_EQ(std::vector<const void*>(counter->owners().begin() + 1, counter->owners().end()), expected);

    e->Destroy();
    for (const void* o : expected) {
        // Checked before each release, so the object must stay out of reuse until the very last of
        // the seven owners has let go.
        EXPECT_EQ(ctx.reusableEntitiesCount(), 0);
        e->Release(o);
    }
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
    EXPECT_EQ(ctx.CreateEntity(), e);
    EXPECT_EQ(e->retainCount(), 1);
}

TEST(Context, FactoriesOtherThanTheStandardOnes) {
    // An entity factory that runs dry: the request that finds no object fails, the context goes on.
    int made = 0;
    ecs::Context<TestEntity> limited(Lookup::TotalComponents, 0,
                                     ecs::ContextInfo("Test", componentNames(), componentTypes()),
                                     ecs::OwnerTrackingRefCounterFactory(), [&made]() -> std::unique_ptr<TestEntity> {
                                         // Returns null from the fourth request on, which stands
                                         // for a factory that has no object to give.
                                         if (made == 3) return nullptr;
                                         ++made;
                                         return std::make_unique<TestEntity>();
                                     });
    std::vector<TestEntity*> es;
    for (int i = 0; i < 3; ++i) es.push_back(limited.CreateEntity());
    EXPECT_THROW(limited.CreateEntity(), ecs::ContextInfoException);
    // Puts an object back with the context, so the next CreateEntity succeeds without asking the
    // exhausted factory.
    es[1]->Destroy();
    EXPECT_EQ(limited.CreateEntity(), es[1]);
    // The three live entities; the request that failed is not counted.
    EXPECT_EQ(limited.count(), 3);

    // A counting reference counter: no owner identity, but a release below zero still fails and
    // the object is reused once the count is back to zero.
    ecs::Context<TestEntity> counting(Lookup::TotalComponents, 0,
                                      ecs::ContextInfo("Test", componentNames(), componentTypes()),
                                      ecs::CountingRefCounterFactory(), [] { return std::make_unique<TestEntity>(); });
    TestEntity* e = counting.CreateEntity();
    int owner = 0;
    e->Retain(&owner);
    // The owner-tracking counter would refuse this second hold by the same owner. Here it just
    // counts: the context's 1 and these 2 give 3.
    e->Retain(&owner);
    EXPECT_EQ(e->retainCount(), 3);
    EXPECT_TRUE(e->IsRetainedBy(&owner));
    // Gives up the context's hold, leaving 2. The two releases below bring the count to 0 and the
    // third has nothing left to release.
    e->Destroy();
    e->Release(&owner);
    e->Release(&owner);
    EXPECT_THROW(e->Release(&owner), ecs::EntityIsNotRetainedByOwnerException);
    EXPECT_EQ(counting.CreateEntity(), e);
}

TEST(Entity, RetainAndReleaseErrorsNameTheEntity) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    int owner = 0, stranger = 0;
    e->Retain(&owner);
    try {
        e->Retain(&owner);
        FAIL();
    } catch (const ecs::EntityIsAlreadyRetainedByOwnerException& ex) {
        // The name component prints as its bare name, without the value "n", unlike Health in the
        // other tests.
        EXPECT_EQ(ex.entityText(), "Entity_0(Name)");
    }
    try {
        e->Release(&stranger);
        FAIL();
    } catch (const ecs::EntityIsNotRetainedByOwnerException& ex) {
        EXPECT_EQ(ex.entityText(), "Entity_0(Name)");
    }
    EXPECT_EQ(e->retainCount(), 2);  // context + owner, unchanged by the failures
    e->Release(&owner);
    // A release ends the hold for good, so a former owner is treated like a stranger.
    EXPECT_THROW(e->Release(&owner), ecs::EntityIsNotRetainedByOwnerException);
}

TEST(Entity, MisuseThatWouldCorruptMemoryIsRefused) {
    TestContext ctx;
    TestEntity* e = ctx.CreateEntity();
    EXPECT_THROW(e->HasComponent(-1), ecs::ComponentIndexOutOfRangeException);
    // TotalComponents is one past the last valid index, as indices start at 0.
    EXPECT_THROW(e->AddComponent(Lookup::TotalComponents, new HealthComponent), ecs::ComponentIndexOutOfRangeException);
    EXPECT_THROW(e->AddComponent(Lookup::Health, nullptr), ecs::NullComponentException);
    EXPECT_THROW(e->AddComponent(Lookup::Health, new NameComponent), ecs::ComponentTypeMismatchException);
    // The class asked for is right and the component is merely absent, so absence is reported.
    // Below, Health is present and asked for as a NameComponent, which is a mismatch.
    EXPECT_THROW(e->GetComponent<NameComponent>(Lookup::Name), ecs::EntityDoesNotHaveComponentException);
    // The form without the class check still checks the index and the presence.
    EXPECT_THROW(e->GetComponentUnchecked<NameComponent>(Lookup::Name), ecs::EntityDoesNotHaveComponentException);
    EXPECT_THROW(e->GetComponentUnchecked<NameComponent>(Lookup::TotalComponents),
                 ecs::ComponentIndexOutOfRangeException);
    EXPECT_THROW(e->GetComponentUnchecked<NameComponent>(-1), ecs::ComponentIndexOutOfRangeException);
    e->AddHealth(1);
    EXPECT_THROW(e->GetComponent<NameComponent>(Lookup::Health), ecs::ComponentTypeMismatchException);
    NameComponent stray;  // a refused push leaves the instance with the caller
    // stray lives on the stack, so a pool that kept it would hold a dangling pointer after the
    // test; the refusal has to come before anything is stored.
    EXPECT_THROW(ctx.GetComponentPool(Lookup::Health).Push(&stray), ecs::ComponentTypeMismatchException);

    // Re-adding the held instance fails without freeing it (it stays valid).
    HealthComponent* held = e->health();
    EXPECT_THROW(e->AddComponent(Lookup::Health, held), ecs::EntityAlreadyHasComponentException);
    EXPECT_EQ(e->health()->value, 1);
    // A default-constructed entity outside any context refuses everything without crashing.
    TestEntity loose;
    // Outside a context the entity has no component slots, so even a normally valid index is out
    // of range.
    EXPECT_THROW(loose.AddHealth(1), ecs::ComponentIndexOutOfRangeException);
    // It was never enabled, so Destroy fails in the same way as on an entity already destroyed.
    EXPECT_THROW(loose.Destroy(), ecs::EntityIsNotEnabledException);
    EXPECT_EQ(loose.ToString(), "Entity_0()");
}

TEST(Entity, InstancesKeepTheirAddressesAndValuesWhileTheContextGrows) {
    TestContext ctx;
    TestEntity* first = ctx.CreateEntity();
    first->AddPosition(1, 2);
    first->AddName("first");
    PositionComponent* position = first->position();
    NameComponent* name = first->name();
    // Enough entities to make the component storage grow many times over. Storage that moved its
    // elements would leave position and name dangling.
    for (int i = 0; i < 5000; ++i) {
        TestEntity* e = ctx.CreateEntity();
        e->AddPosition(static_cast<float>(i), 0);
        e->AddName("n" + std::to_string(i));
    }
    EXPECT_EQ(first->position(), position);
    EXPECT_EQ(position->y, 2);
    EXPECT_EQ(first->name(), name);
    EXPECT_EQ(name->value, "first");
}

TEST(Entity, ContextsOfMoreComponentsThanTheInlinePresenceBits) {
    // 200 indices, every one of the health class: presence bits outside the entity object.
    static const ecs::ComponentTypeOf<HealthComponent> health("HealthComponent");
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 200; ++i) made.push_back("H" + std::to_string(i));
        return made;
    }();
    // Each index has the same component type, so a HealthComponent passes the class check at any
    // of the 200 positions.
    static const std::vector<const ecs::ComponentType*> types(200, &health);
    ecs::Context<TestEntity> wide(200, 0, ecs::ContextInfo("Wide", names, types), ecs::OwnerTrackingRefCounterFactory(),
                                  [] { return std::make_unique<TestEntity>(); });
    // Requires a low index and the last valid one, so matching has to look across the whole range
    // of presence bits.
    auto& group = wide.GetGroup(ecs::AllOf<TestEntity>({3, 199}));
    TestEntity* e = wide.CreateEntity();
    // Added out of order, while the index list below comes back sorted. Index 64 would be the
    // first bit of a second 64-bit word.
    for (int i : {199, 3, 64, 150}) e->AddComponent(i, e->CreateComponent<HealthComponent>(i));
    EXPECT_EQ(e->GetComponentIndices(), (std::vector<int>{3, 64, 150, 199}));
    EXPECT_TRUE(group.ContainsEntity(e));
    // Next to the set bit 199, so an error of one position in the bit lookup would show here.
    EXPECT_FALSE(e->HasComponent(198));
    EXPECT_EQ(e->ToString(), "Entity_0(H3, H64, H150, H199)");
    e->Destroy();
    EXPECT_EQ(group.count(), 0);
    EXPECT_EQ(wide.GetComponentPool(199).size(), 1u);
    // The destroyed entity's object is handed out again, so its presence bits, including those
    // stored outside the object, must have been cleared.
    EXPECT_EQ(wide.CreateEntity()->GetComponentIndices(), std::vector<int>{});
}
