// The pickup's collider during and after its flight, and the finger marker's trail and tool.
#include <array>

#include "ViewsFixture.h"
#include "battle/views/CollectibleViewControllers.h"
#include "battle/views/FingerTrailView.h"
#include "platform/engine/Physics2D.h"

namespace {

class PickupAndTrailTest : public ViewsFixture {
protected:
    static int FoundAt(Vector2 point) {
        std::array<engine::Collider2D*, 8> found{};
        return engine::Physics2D::OverlapCircle(point, 0.5f, found);
    }
};

TEST_F(PickupAndTrailTest, APickupCannotBeFoundWhileItFliesAndIsFoundAgainWhenTheFlightEndsUntaken) {
    GameEntity* pickup = Viewed("Prefabs/CollectibleProduct", {3, 3, 0});
    GameEntity* collector = game().CreateEntity();
    Frame();
    auto& view = ViewOf<CollectibleProductViewController>(*pickup);
    EXPECT_EQ(view.sprite()->sortingOrder, 10);
    EXPECT_EQ(FoundAt({3, 3}), 1);

    pickup->AddCollectCollectibleProduct(collector, collector->creationIndex(), 1.0f);
    Frame();
    EXPECT_EQ(FoundAt({3, 3}), 0);
    Frame();  // still flying
    EXPECT_EQ(FoundAt({3, 3}), 0);

    pickup->RemoveCollectCollectibleProduct();  // its collector went away
    harness.Step();
    EXPECT_EQ(FoundAt({3, 3}), 1);

    pickup->isDestroyed(true);  // taken at last: back to the pool, listening no more
    Frame();
    EXPECT_FALSE(pickup->hasCollectCollectibleProductListener());
    EXPECT_EQ(FoundAt({3, 3}), 0);
}

TEST_F(PickupAndTrailTest, TheFingerMarkerDrawsItsTrailAlongDragsButNotAcrossAJumpAndShowsItsToolWhileDown) {
    GameEntity* finger = Viewed("Prefabs/FingerTrail", {0, 0, 0});
    finger->AddFinger(false);
    Frame();
    auto& view = ViewOf<FingerTrailView>(*finger);
    engine::TrailRenderer* trail = view.trail();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(view.tool()->enabled());

    finger->ReplaceFinger(true);
    Frame();
    EXPECT_TRUE(view.tool()->enabled());
    trail->Clear();
    for (float x : {0.5f, 1.0f, 1.5f}) {  // a drag in small steps
        finger->ReplacePosition({x, 0, 0});
        Frame();
    }
    finger->ReplacePosition({8, 5, 0});  // a new touch far away
    Frame();
    for (float x : {8.5f, 9.0f}) {
        finger->ReplacePosition({x, 5, 0});
        Frame();
    }
    const auto segments = trail->Segments();
    EXPECT_EQ(segments.size(), 4u);  // two along each drag, none across the jump
    for (const auto& [from, to] : segments) EXPECT_LE(Vector3::Distance(from, to), FingerTrailView::JUMP_DISTANCE);
    ASSERT_FALSE(trail->points().empty());
    EXPECT_EQ(trail->points().back().position, Vector3(9, 5, 0));

    finger->ReplaceFinger(false);
    Frame();
    EXPECT_FALSE(view.tool()->enabled());
}

}  // namespace
