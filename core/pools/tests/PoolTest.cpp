// The object pool and the scene object pool: reuse order, returns it ignores, missing templates,
// and copies the engine destroyed while they waited.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/SceneObjectPool.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::SceneObject;
using engine::testing::HeadlessEngine;

// Each item is the number of its creation, so a value handed back tells when it was made. Warm(3)
// makes 1, 2 and 3, and Get takes from the top, giving 3, 2, 1 before it has to make 4. Had
// Warm(0) made an item, 4 would have come out first.
TEST(ObjectPoolTest, WarmGetAndPoolInStackOrder) {
    int created = 0;
    int resets = 0;
    ObjectPool<int> pool([&] { return ++created; }, [&](int&) { ++resets; });
    pool.Warm(3);
    pool.Warm(0);
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool.Get());
    EXPECT_EQ(got, (std::vector<int>{3, 2, 1, 4}));  // three made by Warm, then a new one
    // Neither Warm nor Get runs the reset callback; the two Pool calls below do, once each.
    EXPECT_EQ(resets, 0);
    // The pool did not make 7 or 8, yet it takes them: unlike the scene object pool, this one
    // accepts foreign items.
    pool.Pool(7);
    pool.Pool(8);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(pool.Get(), 8);
    EXPECT_EQ(pool.Get(), 7);
}

class SceneObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.UseTemporaryResources();
        h.WriteResource("Prefabs/Box.json", R"({"name": "Box", "position": [1, 0, 0], "children": [{"name": "Lid"}]})");
    }
    HeadlessEngine h;
    SceneObjectPool& pool = SceneObjectPool::Instance();
};

TEST_F(SceneObjectPoolTest, ReusesLastInFirstOutAndIgnoresForeignAndRepeatedReturns) {
    SceneObject* a = pool.GetSceneObject("Prefabs/Box");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(a->GetChild(0)->name(), "Lid");
    SceneObject* b = pool.GetSceneObject("Prefabs/Box");
    EXPECT_NE(a, b);
    // Copies are handed out inactive, so they are switched on first; otherwise the inactive check
    // after the return would prove nothing.
    a->SetActive(true);
    b->SetActive(true);
    auto* parent = h.CreateObject("Parent");
    b->SetParent(parent);

    pool.PoolSceneObject(a);
    pool.PoolSceneObject(b);
    pool.PoolSceneObject(b);  // a second return changes nothing
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(b->parent(), parent);  // left where it was
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Box"), b);
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Box"), a);
    EXPECT_NE(pool.GetSceneObject("Prefabs/Box"), b);  // b was on the stack once only

    auto* foreign = h.CreateObject("Foreign");
    pool.PoolSceneObject(foreign);
    // Still active, so the pool left alone an object it had not handed out.
    EXPECT_TRUE(foreign->activeSelf());

    pool.PoolSceneObject(a);
    pool.Reset();  // copies handed out before it are not taken back
    EXPECT_NE(pool.GetSceneObject("Prefabs/Box"), a);
    pool.PoolSceneObject(b);
    // Switched on so that an ignored return can be told from one that was taken back, which would
    // switch it off.
    b->SetActive(true);
    pool.PoolSceneObject(b);
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(SceneObjectPoolTest, MissingAndRefusedPathsGiveNoneAndAreLookedUpAgain) {
    Dbg::isLoggable = true;
    EXPECT_EQ(pool.GetSceneObject("Prefabs/Crate"), nullptr);
    // The path would lead to the existing Box once its dots were resolved, but it is refused as
    // written.
    EXPECT_EQ(pool.GetSceneObject("Prefabs/../Prefabs/Box"), nullptr);
    EXPECT_TRUE(h.log().Contains("Resource can not found. Path: Prefabs/../Prefabs/Box"));
    h.WriteResource("Prefabs/Crate.json", R"({"name": "Crate"})");
    SceneObject* crate = pool.GetSceneObject("Prefabs/Crate");  // not cached as missing
    // Cleared before the ASSERT below, which leaves the test on failure and would keep the flag on
    // for later tests.
    Dbg::isLoggable = false;
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate");
    const auto texts = h.log().Texts(engine::LogLevel::Info);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Resource can not found. Path: Prefabs/Crate"), std::string::npos);
    EXPECT_NE(texts[0].find("FF0000"), std::string::npos);
    EXPECT_EQ(pool.GetSceneObject(SceneObjectPool::Resource()), nullptr);
}

// The stack holds a, b, c with c on top. After the holder is destroyed, the first Get must pass
// over c to reach b, and the second must pass over a and make a new copy.
TEST_F(SceneObjectPoolTest, CopiesDestroyedWhileWaitingAreNeverHandedOut) {
    auto* holder = h.CreateObject("Holder");
    SceneObject* a = pool.GetSceneObject("Prefabs/Box");
    SceneObject* b = pool.GetSceneObject("Prefabs/Box");
    SceneObject* c = pool.GetSceneObject("Prefabs/Box");
    a->SetParent(holder);
    c->SetParent(holder);
    pool.PoolSceneObject(a);
    pool.PoolSceneObject(b);
    pool.PoolSceneObject(c);
    pool.Warm("Prefabs/Box", 0);
    engine::Destroy(holder);  // takes a and c with it
    h.Step();

    engine::ObjectRef<SceneObject> first(pool.GetSceneObject("Prefabs/Box"));
    EXPECT_EQ(first.get(), b);
    // Checked through alive() and not by comparing with a, because a new copy may be placed at the
    // freed address.
    engine::ObjectRef<SceneObject> second(pool.GetSceneObject("Prefabs/Box"));
    ASSERT_TRUE(second.alive());  // a new copy, not the freed a
    EXPECT_EQ(second->name(), "Box");
    EXPECT_EQ(pool.HandedOutCount(), 2);
}

}  // namespace
