// Tweens over scaled frame time: delay, start value taken when the delay ends, easing, the exact end
// value, callbacks, and kills by target.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Tween;
using engine::TweenOptions;
using engine::Vector3;

// Steps of 1/8 s keep every fraction exact.
constexpr float DT = 0.125f;

// The run takes six steps: two for the 0.25 s delay and four for the 0.5 s move. LocalMove is
// given a target but no start, so the start value has to be picked up when the delay runs out.
TEST(TweenTest, StartsAfterItsDelayFromTheValueThenEasesToTheExactEnd) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* o = h.CreateObject("Entry");
    std::vector<std::string> calls;
    TweenOptions options;
    options.delay = 0.25f;
    options.ease = [](float t) { return t * t; };
    options.onStart = [&] { calls.push_back("start x=" + std::to_string(o->transform().localPosition().x)); };
    options.onComplete = [&] { calls.push_back("complete"); };
    Tween::LocalMove(*o, {8.0f, 0.0f, 0.0f}, 0.5f, options);

    // Moved by someone else during the delay: the tween starts from where the object then is.
    h.Step(DT);
    // This happens halfway through the delay. A tween that took its start when it was created
    // would not report 4 below, and the eased values would be off as well.
    o->transform().localPosition({4.0f, 0.0f, 0.0f});
    EXPECT_TRUE(calls.empty());
    h.Step(DT);
    ASSERT_EQ(calls.size(), 1u);
    // std::to_string prints 4 as 4.000000, so just the first nine characters are compared.
    EXPECT_EQ(calls[0].substr(0, 9), "start x=4");
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 4.0f);

    // Progress is 0.25, 0.5 and 0.75 after these steps; the ease squares it, so x goes from 4 to
    // 4.25, 5 and 6.25.
    const float expected[] = {4.0f + 4.0f * 0.0625f, 4.0f + 4.0f * 0.25f, 4.0f + 4.0f * 0.5625f};
    for (float x : expected) {
        h.Step(DT);
        EXPECT_FLOAT_EQ(o->transform().localPosition().x, x);
    }
    EXPECT_TRUE(Tween::IsTweening(*o));
    h.Step(DT);
    // EXPECT_EQ allows no rounding here: x must be the target itself, not an eased value close to
    // it.
    EXPECT_EQ(o->transform().localPosition().x, 8.0f);
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_FALSE(Tween::IsTweening(*o));
    EXPECT_EQ(Tween::Count(), 0);
}

// At half speed a 0.125 s frame counts for 0.0625 s, so the 0.5 s fade takes eight steps and alpha
// grows by 0.125 in each.
TEST(TweenTest, RunsInScaledTimeAndAZeroDurationEndsWhenItStarts) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* o = h.CreateObject("Entry");
    auto* group = o->AddBehaviour<engine::CanvasGroup>();
    group->alpha = 0.0f;
    engine::Time::timeScale(0.5f);
    Tween::Fade(*group, 1.0f, 0.5f);
    Tween::LocalScale(*o, {2.0f, 2.0f, 2.0f}, 0.0f);
    h.Step(DT);  // 1/16 s of scaled time: an eighth of the fade; the scale has ended
    EXPECT_EQ(o->transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.125f);
    h.Step(DT);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    h.StepFrames(5, DT);
    EXPECT_FLOAT_EQ(group->alpha, 0.875f);
    h.Step(DT);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST(TweenTest, KillStopsOnlyTheTargetsTweensWhereTheyAreAndADestroyedTargetEndsSilently) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* killed = h.CreateObject("Killed");
    engine::SceneObject* kept = h.CreateObject("Kept");
    engine::SceneObject* destroyed = h.CreateObject("Destroyed");
    int completed = 0;
    TweenOptions counting;
    counting.onComplete = [&] { ++completed; };
    Tween::LocalMove(*killed, {1.0f, 0.0f, 0.0f}, 0.5f, counting);
    Tween::LocalScale(*killed, {0.0f, 0.0f, 0.0f}, 0.5f, counting);
    Tween::LocalMove(*kept, {1.0f, 0.0f, 0.0f}, 0.5f, counting);
    Tween::LocalMove(*destroyed, {1.0f, 0.0f, 0.0f}, 0.5f, counting);
    h.StepFrames(2, DT);  // half of the way

    // The return value counts the tweens stopped, here the move and the scale.
    EXPECT_EQ(Tween::Kill(*killed), 2);
    engine::Destroy(destroyed);
    // Two of these frames finish the kept move; the other two would show a killed or destroyed
    // tween that still ran.
    h.StepFrames(4, DT);
    EXPECT_FLOAT_EQ(killed->transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(killed->transform().localScale().x, 0.5f);
    EXPECT_EQ(kept->transform().localPosition().x, 1.0f);
    // All four tweens share this counter, so 1 means that neither Kill nor Destroy calls
    // onComplete.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Count(), 0);
    EXPECT_EQ(Tween::Kill(*kept), 0);
}

}  // namespace
