// Collectors, reactive systems and system lists.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/tests/TestContext.h"

using namespace ecs::testing;

// Follows two entities through three collectors on one group, checking order by the gathered lists
// and ownership by the retain counts.
TEST(Collector, GathersChosenEventsInFirstGatheredOrderAndHoldsThem) {
    TestContext ctx;
    auto added = ctx.CreateCollector(M(Lookup::Health), ecs::GroupEvent::Added);
    auto removed = ctx.CreateCollector(M(Lookup::Health), ecs::GroupEvent::Removed);
    auto both = ctx.CreateCollector(M(Lookup::Health), ecs::GroupEvent::AddedOrRemoved);

    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    b->AddHealth(1);
    a->AddHealth(1);
    // A replace counts as a removal and an addition: b never loses its health, yet the Removed
    // collector lists it, ahead of a.
    b->ReplaceHealth(2);  // gathered again by every kind, but kept once, at its first place
    a->RemoveHealth();

    EXPECT_EQ(added->GetCollectedEntities(), (std::vector<TestEntity*>{b, a}));
    EXPECT_EQ(removed->GetCollectedEntities(), (std::vector<TestEntity*>{b, a}));
    EXPECT_EQ(both->GetCollectedEntities(), (std::vector<TestEntity*>{b, a}));
    // The group no longer counts here, since a left it when its health was removed.
    EXPECT_EQ(a->retainCount(), 4);  // context + three collectors

    // Destroying drops the context's hold, 4 to 3; the two clears and the Deactivate below take
    // the remaining three, and only then is a reusable.
    a->Destroy();
    EXPECT_EQ(ctx.reusableEntitiesCount(), 0);  // still held by the collectors
    added->ClearCollectedEntities();
    removed->ClearCollectedEntities();
    EXPECT_EQ(added->count(), 0);
    both->Deactivate();  // releases what it holds and stops gathering
    EXPECT_EQ(ctx.reusableEntitiesCount(), 1);
    EXPECT_EQ(b->retainCount(), 2);  // context + group

    // Changes made while inactive are lost, not queued: Activate does not bring this one back, so
    // the next replace is what gathers b.
    b->ReplaceHealth(3);
    EXPECT_EQ(both->count(), 0);
    both->Activate();
    b->ReplaceHealth(4);
    EXPECT_EQ(both->GetCollectedEntities(), std::vector<TestEntity*>{b});
}

// Each trigger pairs a group with its own event, so adding a name gathers nothing while removing
// it does. The later health addition reaches e through the other group, and e is still listed
// once.
TEST(Collector, OverSeveralGroupsWithTheirOwnEvents) {
    TestContext ctx;
    auto c = ctx.CreateCollector({ecs::Added(M(Lookup::Health)), ecs::Removed(M(Lookup::Name))});
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    EXPECT_EQ(c->count(), 0);
    e->RemoveName();
    e->AddHealth(1);
    EXPECT_EQ(c->GetCollectedEntities(), std::vector<TestEntity*>{e});
    EXPECT_EQ(c->ToString(), "Collector(Group(AllOf(Health)), Group(AllOf(Name)))");
}

namespace {

// Records what it was given; optionally throws from its execute step.
class HealthChanged : public ecs::ReactiveSystem<TestEntity> {
public:
    // The collector exists from construction on, so changes made before the first Execute are
    // already gathered.
    explicit HealthChanged(TestContext& ctx) : ReactiveSystem(ctx, ecs::Added(M(Lookup::Health))) {}
    std::vector<std::vector<double>> batches;
    std::vector<int> retainCountsInBatch;
    bool throwIt = false;

protected:
    // Execute dereferences health(), and an entity may have lost it between being gathered and
    // being delivered; this check keeps such entities out of the batch.
    bool Filter(TestEntity& e) override { return e.hasHealth(); }
    void Execute(std::vector<TestEntity*>& entities) override {
        std::vector<double> values;
        for (auto* e : entities) {
            values.push_back(e->health()->value);
            retainCountsInBatch.push_back(e->retainCount());
        }
        // Recorded before the throw, so a failing run still counts as a batch.
        batches.push_back(values);
        if (throwIt) throw std::runtime_error("listener failed");
    }
};

}  // namespace

TEST(ReactiveSystem, FiltersHoldsTheBatchAndReleasesItEvenWhenExecuteThrows) {
    TestContext ctx;
    HealthChanged sys(ctx);
    // The batch overload declared in HealthChanged hides the pass without arguments, so the pass
    // is called through the interface.
    ecs::IExecuteSystem& pass = sys;

    pass.Execute();  // nothing gathered: no call
    EXPECT_TRUE(sys.batches.empty());

    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddHealth(1);
    b->AddHealth(2);
    a->ReplaceHealth(3);
    a->ReplaceHealth(4);  // delivered once, with the value at delivery
    b->RemoveHealth();  // fails the filter: forgotten
    pass.Execute();
    EXPECT_EQ(sys.batches, (std::vector<std::vector<double>>{{4}}));
    EXPECT_EQ(sys.retainCountsInBatch, std::vector<int>{3});  // context, group, batch: the collector let go
    EXPECT_EQ(sys.collector().count(), 0);
    EXPECT_EQ(a->retainCount(), 2);

    // The collector is cleared before the batch is handed over, so a throw loses the change
    // instead of repeating it. The two batches at the end are {4} and {5}.
    sys.throwIt = true;
    a->ReplaceHealth(5);
    EXPECT_THROW(pass.Execute(), std::runtime_error);
    EXPECT_EQ(a->retainCount(), 2);  // batch released after the throw
    pass.Execute();  // the change is not delivered again
    EXPECT_EQ(sys.batches.size(), 2u);
}

namespace {

struct Trace {
    std::vector<std::string> lines;
};

// Implements three of the four passes and not tear-down, so the tear-down pass must skip it. The
// trace is held by reference and has to outlive the probe.
class Probe : public ecs::IInitializeSystem, public ecs::IExecuteSystem, public ecs::ICleanupSystem {
public:
    Probe(Trace& t, std::string name) : trace_(t), name_(std::move(name)) {}
    void Initialize() override { trace_.lines.push_back("init:" + name_); }
    void Execute() override { trace_.lines.push_back("exec:" + name_); }
    void Cleanup() override { trace_.lines.push_back("cleanup:" + name_); }

private:
    Trace& trace_;
    std::string name_;
};

class TearDownOnly : public ecs::ITearDownSystem {
public:
    explicit TearDownOnly(Trace& t) : trace_(t) {}
    void TearDown() override { trace_.lines.push_back("teardown"); }

private:
    Trace& trace_;
};

}  // namespace

// The nested list is added between a and b, so n1 must appear between them in each pass. Its own
// tear-down list is empty and adds no line, which leaves the single "teardown" at the end.
TEST(Systems, RunEachPassOverItsMembersInOrderOfAddition) {
    Trace t;
    auto nested = std::make_unique<ecs::Systems>();
    nested->Add(std::make_unique<Probe>(t, "n1"));
    ecs::Systems root;
    root.Add(std::make_unique<Probe>(t, "a")).Add(std::move(nested)).Add(std::make_unique<TearDownOnly>(t));
    root.Add(std::make_unique<Probe>(t, "b"));

    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(t.lines, (std::vector<std::string>{"init:a", "init:n1", "init:b", "exec:a", "exec:n1", "exec:b",
                                                 "cleanup:a", "cleanup:n1", "cleanup:b", "teardown"}));
}

TEST(Systems, ReactiveSystemsTakePartInExecuteAndAreReachedInNestedLists) {
    TestContext ctx;
    auto nested = std::make_unique<ecs::Systems>();
    auto sys = std::make_unique<HealthChanged>(ctx);
    // Taken before ownership moves into the nested list; it stays valid as long as root lives.
    HealthChanged* reactive = sys.get();
    nested->Add(std::move(sys));
    ecs::Systems root;
    root.Add(std::move(nested));

    TestEntity* e = ctx.CreateEntity();
    e->AddHealth(1);
    root.Execute();
    EXPECT_EQ(reactive->batches.size(), 1u);

    e->ReplaceHealth(2);
    // The walk has to go through the nested list to reach the system. It drops the gathered e, so
    // the next Execute finds an empty collector and the batch count stays at 1.
    root.ClearReactiveSystems();
    root.Execute();
    EXPECT_EQ(reactive->batches.size(), 1u);

    root.DeactivateReactiveSystems();
    e->ReplaceHealth(3);
    root.Execute();
    EXPECT_EQ(reactive->batches.size(), 1u);
    // Context and group only: the deactivated collector holds nothing, and no batch is left over.
    EXPECT_EQ(e->retainCount(), 2);

    root.ActivateReactiveSystems();
    e->ReplaceHealth(4);
    root.Execute();
    // The value 3, set while inactive, is never delivered; the batch after {1} is {4}.
    EXPECT_EQ(reactive->batches.back(), std::vector<double>{4});
}

// The order of the two resets is the point: the context goes first, while the collector still
// holds an entity. Nothing is expected afterwards; the test passes by reaching its end.
TEST(Collector, OutlivingItsContextIsHarmless) {
    auto ctx = std::make_unique<TestContext>();
    auto collector = ctx->CreateCollector(M(Lookup::Health));
    ctx->CreateEntity()->AddHealth(1);
    EXPECT_EQ(collector->count(), 1);
    ctx.reset();
    collector.reset();  // would touch freed groups and entities if it were not passive now
}
