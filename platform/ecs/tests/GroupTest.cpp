// Groups: one per equal matcher, kept current, join order under removals, safe iteration,
// the single entity, and consistency when a listener throws.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/tests/TestContext.h"

using namespace ecs::testing;

namespace {
// Turns members into numbers that can be compared with loop counters: in a context that starts at
// 0, the i-th entity created has creation index i.
std::vector<int> CreationIndices(const std::vector<TestEntity*>& es) {
    std::vector<int> out;
    for (auto* e : es) out.push_back(e->creationIndex());
    return out;
}
}  // namespace

TEST(Group, OneGroupPerEqualMatcherBuiltFromCurrentEntitiesAndKeptCurrent) {
    TestContext ctx;
    TestEntity* a = ctx.CreateEntity();
    a->AddHealth(1);
    a->AddPosition(0, 0);
    TestEntity* b = ctx.CreateEntity();
    b->AddHealth(1);

    // Listed as Position then Health here and the other way round on the next line. Both lead to
    // the same group, so the order of indices does not count when matchers are compared.
    auto& g = ctx.GetGroup(ecs::AllOf(M(Lookup::Position), M(Lookup::Health)));
    EXPECT_EQ(&g, &ctx.GetGroup(ecs::AllOf<TestEntity>({Lookup::Health, Lookup::Position})));
    EXPECT_EQ(ctx.groupCount(), 1);
    EXPECT_EQ(g.GetEntities(), std::vector<TestEntity*>{a});
    EXPECT_EQ(a->retainCount(), 2);  // context + group

    b->AddPosition(1, 1);
    EXPECT_TRUE(g.ContainsEntity(b));
    a->RemoveComponent(Lookup::Position);
    EXPECT_FALSE(g.ContainsEntity(a));
    // Leaving the group gives up its hold, so only the context's is left.
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_EQ(g.count(), 1);
    // The indices print in sorted order, whichever matcher asked for the group first.
    EXPECT_EQ(g.ToString(), "Group(AllOf(Health, Position))");
}

TEST(Group, ReplaceIsReportedAsRemovedAddedUpdatedWithTheInstances) {
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(1);
    // Kept so the listeners can tell the two instances apart by address. After the replace it
    // points to a pooled component and is used for comparison only.
    ecs::IComponent* old = e->health();
    std::vector<std::string> log;
    g.OnEntityAdded.Add({&log, [&](auto&, TestEntity&, int, ecs::IComponent* c) {
                             log.push_back(c == old ? "added:old" : "added:new");
                         }});
    g.OnEntityRemoved.Add({&log, [&](auto&, TestEntity&, int, ecs::IComponent* c) {
                               log.push_back(c == old ? "removed:old" : "removed:new");
                           }});
    g.OnEntityUpdated.Add({&log, [&](auto&, TestEntity& x, int, ecs::IComponent* p, ecs::IComponent* n) {
                               // The update signal carries both instances, and by the time it
                               // arrives the entity already returns the new one.
                               log.push_back(std::string("updated:") + (p == old ? "old" : "?") + ">" +
                                             (n == x.health() ? "new" : "?"));
                           }});
    e->ReplaceHealth(2);
    EXPECT_EQ(log, (std::vector<std::string>{"removed:old", "added:new", "updated:old>new"}));
    // The entity is reported as removed and added but remains a member, so listeners that count
    // joins and departures must expect such pairs.
    EXPECT_EQ(g.count(), 1);
}

TEST(Group, IteratesInJoinOrderStableUnderRemovals) {
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    std::vector<TestEntity*> es;
    for (int i = 0; i < 100; ++i) es.push_back(ctx.CreateEntity());
    for (int i = 99; i >= 0; --i) es[static_cast<std::size_t>(i)]->AddHealth(i);  // join in reverse
    // Removes 0, 3, 6 and so on up to 99, which is 34 of the 100 members, scattered over the whole
    // list.
    for (int i = 0; i < 100; i += 3) es[static_cast<std::size_t>(i)]->RemoveHealth();  // enough holes to compact

    std::vector<int> expected;
    for (int i = 99; i >= 0; --i)
        if (i % 3 != 0) expected.push_back(i);
    EXPECT_EQ(CreationIndices(g.GetEntities()), expected);
    std::vector<int> iterated;
    // Reads the members a second way: the loop over the group itself must give the same order as
    // the list from GetEntities.
    for (TestEntity* e : g) iterated.push_back(e->creationIndex());
    EXPECT_EQ(iterated, expected);

    // Entity 0 was the last to join and then left; joining again gives it a new place at the end,
    // not its old one.
    es[0]->AddHealth(0);  // a re-joiner goes last
    EXPECT_EQ(g.GetEntities().back(), es[0]);
}

TEST(Group, LiveIterationSkipsLeaversAndVisitsJoiners) {
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    std::vector<TestEntity*> es;
    for (int i = 0; i < 50; ++i) {
        es.push_back(ctx.CreateEntity());
        es.back()->AddHealth(i);
    }
    std::vector<int> visited;
    TestEntity* joiner = nullptr;
    for (TestEntity* e : g) {
        visited.push_back(e->creationIndex());
        // The changes happen during the visit to the first member, while all the others are still
        // ahead of the loop.
        if (e->creationIndex() == 0) {
            for (int i = 1; i < 50; i += 2) es[static_cast<std::size_t>(i)]->Destroy();  // odd ones leave
            // This may be the object of an odd entity just destroyed, so the visits are compared
            // by creation index and not by address.
            joiner = ctx.CreateEntity();
            joiner->AddHealth(99);
        }
    }
    std::vector<int> expected;
    for (int i = 0; i < 50; i += 2) expected.push_back(i);
    expected.push_back(joiner->creationIndex());
    EXPECT_EQ(visited, expected);
    // The 25 even entities and the joiner.
    EXPECT_EQ(g.count(), 26);

    // The buffer form empties the buffer first and is a stable copy.
    std::vector<TestEntity*> buffer{es[1], es[3]};
    g.GetEntities(buffer);
    ASSERT_EQ(buffer.size(), 26u);
    // Each Destroy takes an entity out of the group but not out of the buffer, so the loop over
    // the buffer reaches all 26.
    for (TestEntity* e : buffer) e->Destroy();
    EXPECT_EQ(g.count(), 0);
}

TEST(Group, FirstInFirstOutChurnKeepsJoinOrder) {
    // Entities leave from the front while more join at the back, then the group is emptied
    // inside a loop that goes on to visit entities joining after that.
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    std::vector<TestEntity*> live;
    // Position in live of the oldest entity that is still a member; what lies before it has left
    // the group.
    std::size_t front = 0;
    for (int round = 0; round < 300; ++round) {
        live.push_back(ctx.CreateEntity());
        live.back()->AddHealth(round);
        // Two rounds in three remove one entity, so 300 joins and 200 departures leave 100
        // members, live[200] to live[299].
        if (round % 3 != 0) live[front++]->RemoveHealth();
    }
    const std::vector<TestEntity*> expected(live.begin() + static_cast<std::ptrdiff_t>(front), live.end());
    EXPECT_EQ(g.GetEntities(), expected);
    std::vector<TestEntity*> iterated;
    for (TestEntity* e : g) iterated.push_back(e);
    EXPECT_EQ(iterated, expected);
    // live[199], the last one to leave, sits directly before the oldest member.
    EXPECT_FALSE(g.ContainsEntity(live[front - 1]));
    EXPECT_EQ(g.count(), static_cast<int>(expected.size()));

    std::vector<TestEntity*> visited, joiners;
    for (TestEntity* e : g) {
        visited.push_back(e);
        // True during the first visit only, so the group is emptied and refilled once.
        if (joiners.empty()) {
            for (TestEntity* member : g.GetEntities()) member->RemoveHealth();
            for (int i = 0; i < 3; ++i) {
                joiners.push_back(ctx.CreateEntity());
                joiners.back()->AddHealth(i);
            }
        }
    }
    // The visit that empties the group has already begun with the first member. The other 99 are
    // skipped and the three joiners follow, so emptying the group must not end the loop.
    EXPECT_EQ(visited, (std::vector<TestEntity*>{expected.front(), joiners[0], joiners[1], joiners[2]}));
    EXPECT_EQ(g.GetEntities(), joiners);
    // A fresh loop after the emptying must start at the first joiner, without traces of the
    // earlier members.
    iterated.clear();
    for (TestEntity* e : g) iterated.push_back(e);
    EXPECT_EQ(iterated, joiners);
}

TEST(Group, SingleEntity) {
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    // An empty group gives null, so a caller has to allow for it; more than one member is an error
    // and throws.
    EXPECT_EQ(g.GetSingleEntity(), nullptr);
    TestEntity* a = ctx.CreateEntity();
    a->AddHealth(1);
    EXPECT_EQ(g.GetSingleEntity(), a);
    TestEntity* b = ctx.CreateEntity();
    b->AddHealth(2);
    try {
        g.GetSingleEntity();
        FAIL();
    } catch (const ecs::GroupSingleEntityException& ex) {
        EXPECT_EQ(ex.groupText(), "Group(AllOf(Health))");
        EXPECT_EQ(ex.count(), 2);
        const std::string text = ex.what();
        // The message lists the members found, which tells whoever reads it which entities compete
        // for the single place.
        EXPECT_NE(text.find("Entity_0(Health=1)"), std::string::npos) << text;
        EXPECT_NE(text.find("Entity_1(Health=2)"), std::string::npos) << text;
    }
    a->Destroy();
    EXPECT_EQ(g.GetSingleEntity(), b);
}

TEST(Group, DestroyedEntityNeverRejoinsANoneOfGroup) {
    // Destroy removes Destroyed (index 0) before Health: the entity would match
    // AllOf(Health).NoneOf(Destroyed) again for a moment if disabled entities could join.
    TestContext ctx;
    auto& g = ctx.GetGroup(ecs::AllOf(M(Lookup::Health)).NoneOf(M(Lookup::Destroyed)));
    int added = 0;
    g.OnEntityAdded.Add({&added, [&](auto&, TestEntity&, int, ecs::IComponent*) { ++added; }});
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(1);
    // Takes the entity out through the none-of part while Health is still there.
    e->isDestroyed(true);
    EXPECT_FALSE(g.ContainsEntity(e));
    e->Destroy();
    // The one join came from AddHealth. A second would mean the entity came back while Destroy was
    // removing its flag.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(g.count(), 0);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
}

TEST(Group, MatchersWithoutRequiredComponentsFollowCreationAndDestroy) {
    TestContext ctx;
    TestEntity* before = ctx.CreateEntity();
    // An empty all-of list is met by any entity, even one without components, so before is taken
    // in when the group is made.
    auto& all = ctx.GetGroup(ecs::AllOf<TestEntity>(std::vector<int>{}));
    auto& notDestroyed = ctx.GetGroup(ecs::AllOf<TestEntity>(std::vector<int>{}).NoneOf({Lookup::Destroyed}));
    EXPECT_EQ(all.count(), 1);
    // No component is added before the checks below, so creation itself has to bring the entity
    // into these groups.
    TestEntity* e = ctx.CreateEntity();
    EXPECT_TRUE(all.ContainsEntity(e));
    EXPECT_TRUE(notDestroyed.ContainsEntity(e));
    e->isDestroyed(true);
    EXPECT_FALSE(notDestroyed.ContainsEntity(e));
    EXPECT_TRUE(all.ContainsEntity(e));
    // This entity has no components, so there is no component removal through which the group
    // could notice it; Destroy has to take it out of the group in its own right.
    before->Destroy();
    e->Destroy();
    EXPECT_EQ(all.count(), 0);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 2);
}

TEST(Group, AThrowingListenerDoesNotLeaveOtherGroupsBehind) {
    TestContext ctx;
    auto& first = ctx.GetGroup(M(Lookup::Health));
    auto& second = ctx.GetGroup(ecs::AllOf(M(Lookup::Health)).NoneOf(M(Lookup::Name)));
    int secondListenerCalls = 0;
    first.OnEntityAdded.Add(
        {&ctx, [](auto&, TestEntity&, int, ecs::IComponent*) { throw std::runtime_error("boom"); }});
    // Registered after the throwing listener, so it is reached only if the dispatch goes on past
    // the exception.
    first.OnEntityAdded.Add(
        {&secondListenerCalls, [&](auto&, TestEntity&, int, ecs::IComponent*) { ++secondListenerCalls; }});
    TestEntity* e = ctx.CreateEntity();
    // The exception still reaches the caller, but after the work is done: the component stays,
    // both groups take the entity in and the later listener is called once.
    EXPECT_THROW(e->AddHealth(1), std::runtime_error);
    EXPECT_TRUE(e->hasHealth());
    EXPECT_TRUE(first.ContainsEntity(e));
    EXPECT_TRUE(second.ContainsEntity(e));
    EXPECT_EQ(secondListenerCalls, 1);

    // Destroy goes all the way through a throwing observer: every component leaves, the context
    // lets go, and the object becomes reusable.
    e->AddName("n");
    ctx.GetGroup(M(Lookup::Health)).OnEntityRemoved.Add({&first, [](auto&, TestEntity&, int, ecs::IComponent*) {
                                                             throw std::runtime_error("removal");
                                                         }});
    // Health has a lower index than Name, so the throw comes while a component is still waiting to
    // be removed. Destroy has to finish before it passes the exception on.
    EXPECT_THROW(e->Destroy(), std::runtime_error);
    EXPECT_FALSE(e->HasAnyComponent());
    EXPECT_EQ(ctx.count(), 0);
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
}

TEST(Group, ListenerMayMakeAGroupDuringADispatch) {
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    ecs::Group<TestEntity>* made = nullptr;
    int madeAdds = 0;
    g.OnEntityAdded.Add(
        {&made, [&](auto&, TestEntity&, int, ecs::IComponent*) {
             // Makes the group on the first call only; the listener stays registered and would run
             // again for later entities.
             if (made) return;
             // The entity already has its Health at this moment, so it matches and joins while the
             // group is being made, before a listener can be attached to it.
             made = &ctx.GetGroup(ecs::AllOf(M(Lookup::Health)).NoneOf(M(Lookup::Tag)));
             made->OnEntityAdded.Add({&madeAdds, [&](auto&, TestEntity&, int, ecs::IComponent*) { ++madeAdds; }});
         }});
    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->ContainsEntity(e));  // taken in at creation
    EXPECT_EQ(madeAdds, 0);  // and not told of the change a second time
}

TEST(GroupLoop, YieldsTheInstancesEachMemberHoldsAndFollowsReplacements) {
    TestContext ctx;
    auto& g = ctx.GetGroup(ecs::AllOf(M(Lookup::Position), M(Lookup::Velocity)).NoneOf(M(Lookup::Destroyed)));
    std::vector<TestEntity*> es;
    for (int i = 0; i < 3; ++i) {
        es.push_back(ctx.CreateEntity());
        es.back()->AddPosition(static_cast<float>(i), 0);
        es.back()->AddVelocity(1, 2);
    }
    es[1]->ReplacePosition(10, 0);  // a new instance; the group's handle follows it
    es[2]->isDestroyed(true);  // leaves through a none-of component

    std::vector<std::string> seen;
    g.Each<PositionComponent, VelocityComponent>([&](TestEntity& e, PositionComponent& p, VelocityComponent& v) {
        EXPECT_EQ(&p, e.position());
        // The velocity is (1, 2), so x goes from 0 to 1 for the first entity and from 10 to 11 for
        // the second. The third has left the group.
        p.x += v.x;
        seen.push_back(std::to_string(e.creationIndex()) + ":" + std::to_string(static_cast<int>(p.x)));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"0:1", "1:11"}));

    // Components only, in any order of the all-of list; the writes are the entities' own.
    float sum = 0;
    // The components are matched to the parameters by type, so their order here may differ from
    // that in the matcher.
    g.Each<VelocityComponent, PositionComponent>([&](VelocityComponent& v, PositionComponent& p) { sum += p.x + v.y; });
    // The x values 1 and 11 written by the first loop, and a velocity y of 2 for each of the two
    // members, giving 16.
    EXPECT_EQ(sum, 1 + 11 + 2 * 2);
    EXPECT_EQ(es[0]->position()->x, 1);

    // A component the matcher does not require is refused, by name.
    auto& any = ctx.GetGroup(ecs::AnyOf(M(Lookup::Position), M(Lookup::Health)));
    try {
        // A member of an any-of group may lack the component, so there would be no instance to
        // pass by reference.
        any.Each<PositionComponent>([](PositionComponent&) {});
        FAIL() << "an any-of component must be refused";
    } catch (const ecs::GroupComponentException& ex) {
        EXPECT_NE(std::string(ex.what()).find("Position"), std::string::npos) << ex.what();
    }
    int members = 0;
    // With an empty component list the loop passes just the entity, which works for a group of any
    // matcher.
    any.Each<>([&](TestEntity&) { ++members; });
    // All three have a position. The flag on the third does not matter here, as this matcher has
    // no none-of part.
    EXPECT_EQ(members, 3);
}

TEST(GroupLoop, MembersLeavingAndJoiningDuringTheLoop) {
    TestContext ctx;
    auto& g = ctx.GetGroup(M(Lookup::Health));
    std::vector<TestEntity*> es;
    for (int i = 0; i < 4; ++i) {
        es.push_back(ctx.CreateEntity());
        es.back()->AddHealth(i);
    }
    std::vector<int> seen;
    bool joined = false;
    g.Each<HealthComponent>([&](TestEntity& e, HealthComponent& h) {
        seen.push_back(static_cast<int>(h.value));
        if (&e == es[0]) {
            es[1]->Destroy();  // not yet reached: skipped
            es[2]->ReplaceHealth(20);  // not yet reached: seen with its new instance
        }
        // Limits the loop to one joiner; creating one on each visit would keep it from ending,
        // because joiners are visited too.
        if (!joined) {
            joined = true;
            ctx.CreateEntity()->AddHealth(9);  // joins: visited
        }
    });
    // Value 1 is missing because its entity left, 2 has become 20 without losing its place, and
    // the joiner's 9 comes last.
    EXPECT_EQ(seen, (std::vector<int>{0, 20, 3, 9}));

    // The same with the component-only form.
    seen.clear();
    g.Each<HealthComponent>([&](HealthComponent& h) {
        seen.push_back(static_cast<int>(h.value));
        // Matches the first member only, so the entity with value 3 leaves before the loop gets to
        // it.
        if (h.value == 0) es[3]->RemoveHealth();
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 20, 9}));
}

TEST(Group, AListenerMayRemoveItselfDuringItsCall) {
    // Alone on its signal and beside another: either way it runs to its end and is not called again.
    for (bool withOther : {false, true}) {
        TestContext ctx;
        auto& g = ctx.GetGroup(M(Lookup::Health));
        int token = 0, other = 0;
        std::vector<std::string> log;
        std::string name = "once";
        // name is captured by copy and so lives inside the listener. Using it after the removal
        // works only if the signal keeps the listener alive until its call returns.
        g.OnEntityAdded.Add({&token, [&, name](auto&, TestEntity&, int, ecs::IComponent*) {
                                 // The function passed here is a new, empty one, yet the running
                                 // listener is removed: the owner, &token, is what identifies it.
                                 g.OnEntityAdded.Remove({&token, [](auto&, TestEntity&, int, ecs::IComponent*) {}});
                                 log.push_back(name);  // the listener's own state, after its removal
                             }});
        if (withOther)
            g.OnEntityAdded.Add({&other, [&](auto&, TestEntity&, int, ecs::IComponent*) { log.push_back("other"); }});
        ctx.CreateEntity()->AddHealth(1);
        ctx.CreateEntity()->AddHealth(2);
        // The first entity gives "once" and then "other", so the removal does not make the signal
        // skip the next listener. The second gives only "other", or nothing where the listener was
        // alone.
        EXPECT_EQ(log,
                  withOther ? (std::vector<std::string>{"once", "other", "other"}) : std::vector<std::string>{"once"});
    }
}
