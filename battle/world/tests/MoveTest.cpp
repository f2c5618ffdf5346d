// Timed movements as the move rule runs them frame by frame: the start point first, the exact end
// point in the frame the time runs out, zero and broken durations, the curved path, and movements
// toward an entity that goes away.
#include <cmath>
#include <limits>
#include <vector>

#include "Fixture.h"
#include "battle/world/MoveExtensions.h"
#include "battle/world/MoveSystem.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

using Easing::EaseType;

class MoveTest : public WorldFixture {
protected:
    // One frame of dt, then the move rule.
    void Frame(float dt) {
        harness.Step(dt);
        system.Execute();
    }
    MoveSystem system{contexts()};
};

TEST_F(MoveTest, AMoveShowsItsStartThenLandsExactlyOnItsEndInTheFrameItsTimeRunsOut) {
    struct Case {
        const char* name;
        float dt;
        std::vector<float> xs;  // x after each frame; the last one lands, in the frame the time runs out
    };
    for (const Case& c :
         {Case{"whole steps", 0.25f, {0, 1, 2, 4}}, Case{"overshooting step", 0.3f, {0, 1.2f, 2.4f, 4}}}) {
        SCOPED_TRACE(c.name);
        GameEntity* e = At({0, 0, 0});
        MoveExtensions::AddMove(*e, {4, 0, 2}, 1.0f, EaseType::Lerp, false);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(e->hasMove());
            Frame(c.dt);
            EXPECT_FLOAT_EQ(e->position().value.x, c.xs[i]);
        }
        EXPECT_FALSE(e->hasMove());
        EXPECT_EQ(e->position().value, Vector3(4, 0, 2));  // the end point itself, z included
        e->Destroy();
    }
}

TEST_F(MoveTest, ADurationOfZeroOrLessOrNotANumberLandsAtOnce) {
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        GameEntity* e = At({1, 1, 1});
        MoveExtensions::AddMove(*e, {3, -2, 0}, duration, EaseType::QuadIn, false);
        Frame(0.1f);
        EXPECT_FALSE(e->hasMove());
        EXPECT_EQ(e->position().value, Vector3(3, -2, 0));
        e->Destroy();
    }
}

TEST_F(MoveTest, ACurvedMovePassesAboveTheMiddleWithDepthZeroAndEndsOnItsEndPoint) {
    GameEntity* e = At({0, 0, 5});
    MoveExtensions::AddMove(*e, {2, 0, 5}, 1.0f, EaseType::Lerp, true);
    Frame(0.25f);
    EXPECT_EQ(e->position().value, Vector3(0, 0, 0));
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(e->position().value, Vector3(1, 2, 0));
    Frame(0.25f);
    EXPECT_EQ(e->position().value, Vector3(2, 0, 5));
    EXPECT_FALSE(e->hasMove());
}

TEST_F(MoveTest, ANewMoveRestartsFromWhereTheEntityStands) {
    GameEntity* e = At({0, 0, 0});
    MoveExtensions::AddMove(*e, {4, 0, 0}, 2.0f, EaseType::Lerp, false);
    Frame(0.5f);
    Frame(0.5f);  // at 1
    MoveExtensions::AddMove(*e, {1, 4, 0}, 2.0f, EaseType::Lerp, false);
    EXPECT_EQ(e->move().startPosition, Vector3(1, 0, 0));
    EXPECT_EQ(e->move().currentDuration, 0.0f);
    Frame(0.5f);
    EXPECT_EQ(e->position().value, Vector3(1, 0, 0));
    Frame(0.5f);
    EXPECT_EQ(e->position().value, Vector3(1, 1, 0));
}

TEST_F(MoveTest, SpeedGivesTheDurationWithZeroSpeedAsOneAndALimitWhenNotNegative) {
    struct Case {
        float speed, maxDuration, duration;
    };
    for (const Case& c : {Case{2, -1, 5}, Case{0, -1, 10}, Case{0, 0.5f, 0.5f}, Case{1, 20, 10}, Case{4, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.maxDuration);
        GameEntity* e = At({0, 0, 0});
        MoveExtensions::AddMoveWithSpeed(*e, Vector3{6, 8, 0}, c.speed, c.maxDuration, EaseType::Lerp, false);
        EXPECT_FLOAT_EQ(e->move().duration, c.duration);
        e->Destroy();
    }
    GameEntity* nowhere = game().CreateEntity();
    MoveExtensions::AddMove(*nowhere, {1, 0, 0}, 1, EaseType::Lerp, false);
    EXPECT_FALSE(nowhere->hasMove());  // no Position, no movement
}

TEST_F(MoveTest, AMoveTowardAnEntityFollowsItAndEndsWhereItIsWhenTheTargetGoesOrIsReused) {
    GameEntity* mover = At({0, 0, 0});
    GameEntity* target = At({4, 0, 0});
    MoveExtensions::AddMoveWithSpeed(*mover, *target, Vector3{0, 1, 0}, 1.0f, -1, EaseType::Lerp, false);
    EXPECT_FLOAT_EQ(mover->move().duration, 4.0f);
    Frame(1.0f);
    target->ReplacePosition({8, 0, 0});
    Frame(1.0f);  // t = 1/4 toward (8, 1, 0)
    EXPECT_EQ(mover->position().value, Vector3(2, 0.25f, 0));

    target->isDestroyed(true);
    Frame(1.0f);
    EXPECT_FALSE(mover->hasMove());
    EXPECT_EQ(mover->position().value, Vector3(2, 0.25f, 0));

    // The target's object comes back as another entity: the move must not follow it.
    GameEntity* other = At({0, 0, 0});
    MoveExtensions::AddMoveWithSpeed(*mover, *other, Vector3{}, 1.0f, -1, EaseType::Lerp, false);
    other->Destroy();
    GameEntity* reused = At({9, 9, 9});
    ASSERT_EQ(reused, other);
    Frame(1.0f);
    EXPECT_FALSE(mover->hasMove());
    EXPECT_EQ(mover->position().value, Vector3(2, 0.25f, 0));
}

}  // namespace
