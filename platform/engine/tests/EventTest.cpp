/*
 * Checks that a delegate's identity is its target plus its method, and that an event uses this
 * identity to remove listeners while calling a snapshot of its list.
 */
#include <gtest/gtest.h>

#include "platform/engine/Event.h"

namespace {

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() { hits += 100; }
};

TEST(EventTest, ListenersCompareByTargetAndMethod) {
    Counter a, b;
    using D = engine::Delegate<void()>;
    EXPECT_EQ(D::Bind<&Counter::Hit>(&a), D::Bind<&Counter::Hit>(&a));
    EXPECT_FALSE(D::Bind<&Counter::Hit>(&a) == D::Bind<&Counter::Hit>(&b));
    EXPECT_FALSE(D::Bind<&Counter::Hit>(&a) == D::Bind<&Counter::Other>(&a));
}

TEST(EventTest, RemoveTakesLastOccurrenceAndInvokeUsesSnapshot) {
    Counter a;
    engine::Event<> ev;
    auto hit = engine::Delegate<void()>::Bind<&Counter::Hit>(&a);
    ev.Add(hit);
    ev.Add(hit);
    ev.Invoke();
    EXPECT_EQ(a.hits, 2);
    // One of the two equal entries remains, so the next call adds one hit: 2 becomes 3.
    ev.Remove(hit);
    ev.Invoke();
    EXPECT_EQ(a.hits, 3);
    ev.Remove(hit);
    ev.Remove(hit);  // absent: nothing happens
    EXPECT_TRUE(ev.Empty());

    // A listener added during an invocation is first called by the next one.
    int late = 0;
    engine::Event<int> ev2;
    // The second Invoke adds another inner listener, but its snapshot holds only the first, so
    // late is 5, not 10.
    ev2.Add({&late, [&](int) { ev2.Add({&ev2, [&](int v) { late += v; }}); }});
    ev2.Invoke(5);
    EXPECT_EQ(late, 0);
    ev2.Invoke(5);
    EXPECT_EQ(late, 5);
}

}  // namespace
