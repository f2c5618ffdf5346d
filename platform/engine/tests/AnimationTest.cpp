// Animation clips played by name over scaled time, and curves evaluated at and between keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;
using engine::testing::HeadlessEngine;

// Steps and lengths are multiples of 1/8, which floats hold exactly, so the times below can be
// compared with EXPECT_EQ. Other step sizes could accumulate rounding error.
TEST(AnimationTest, AClipPlayedByNameEndsAfterItsLengthUnlessItLoops) {
    HeadlessEngine h;
    auto* anim = h.CreateObject("Popup")->AddBehaviour<Animation>();
    anim->AddClip({"Open", 0.5f, WrapMode::Once});
    anim->AddClip({"Idle", 1.0f, WrapMode::Loop});
    anim->AddClip({"Open", 0.375f, WrapMode::Once});  // replaces the first "Open"
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->clip("Open").length, 0.375f);
    EXPECT_EQ(anim->clip().name, "Open");  // the first added is the default clip
    EXPECT_THROW(anim->clip("Close"), engine::AnimationClipNotFoundException);

    ASSERT_TRUE(anim->Play("Open"));
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    // Two steps make 0.25 s, still short of the 0.375 s of the replacing clip; the third step
    // lands exactly on the end.
    h.StepFrames(2, 0.125f);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->time(), 0.25f);
    h.Step(0.125f);  // reaches its length
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->playingClip(), "");

    ASSERT_TRUE(anim->Play("Idle"));
    h.StepFrames(10, 0.125f);  // 1.25 s of a 1 s loop
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // 1.25 s wrapped by the 1 s length leaves 0.25 s.
    EXPECT_EQ(anim->time(), 0.25f);
    engine::Time::timeScale(0.0f);  // scaled time: a paused game holds the clip
    h.StepFrames(4, 0.125f);
    EXPECT_EQ(anim->time(), 0.25f);
    // The clips below need time to advance again, so the scale goes back to 1 before they play.
    engine::Time::timeScale(1.0f);

    ASSERT_TRUE(anim->Play("Open"));  // another clip restarts from 0
    EXPECT_EQ(anim->time(), 0.0f);
    EXPECT_FALSE(anim->Play("Close"));
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Close"));
    EXPECT_TRUE(anim->IsPlaying("Open"));  // a refused play leaves the current one
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());

    anim->AddClip({"Hold", 0.25f, WrapMode::ClampForever});  // holds at its end and plays on
    ASSERT_TRUE(anim->Play("Hold"));
    // Four steps are 0.5 s, twice the clip's length, yet the time stays at 0.25 and the clip still
    // counts as playing.
    h.StepFrames(4, 0.125f);
    EXPECT_TRUE(anim->IsPlaying("Hold"));
    EXPECT_EQ(anim->time(), 0.25f);
}

// The parent emits for 0.5 s and its particles live 0.25 s, so the last are gone by 0.75 s. The
// checks fall on either side of that, at 0.625 s and 0.875 s.
TEST(ParticleSystemTest, ParticlesOutliveTheirEmissionByTheirLifetimeWithChildrenToo) {
    HeadlessEngine h;
    engine::SceneObject* root = h.CreateObject("Effect");
    auto* effect = root->AddBehaviour<engine::ParticleSystem>();
    effect->main().loop = false;
    effect->main().duration = 0.5f;
    effect->main().startLifetime = 0.25f;
    auto* child = engine::SceneObject::Create("Sparks", root)->AddBehaviour<engine::ParticleSystem>();
    child->main().startLifetime = 1.0f;  // loops until stopped
    EXPECT_FALSE(effect->IsAlive());

    // The true argument carries the call to the child system, which is never started by itself.
    effect->Play(true);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    h.StepFrames(5, 0.125f);  // the parent's cycle ends: its particles linger
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_TRUE(effect->IsAlive(false));
    h.StepFrames(2, 0.125f);
    EXPECT_FALSE(effect->IsAlive(false));
    EXPECT_TRUE(effect->IsAlive(true));  // the looping child still emits

    effect->Stop(true);
    EXPECT_FALSE(child->isEmitting());
    // Counted from the stop, the child's particles live up to 1 s: seven steps reach 0.875 s with
    // some left, and two more reach 1.125 s with none.
    h.StepFrames(7, 0.125f);
    EXPECT_TRUE(effect->IsAlive(true));
    h.StepFrames(2, 0.125f);
    EXPECT_FALSE(effect->IsAlive(true));
}

// Smooth keys get the slope between their neighbours, while the first and last key get slope 0.
// Halfway through the first segment the cubic gives 0.5 * 0 + 0.5 * 1 - 0.125 * 1.5 = 0.3125, and
// in the second 0.5 * 1 + 0.5 * 3 + 0.125 * 1.5 = 2.1875.
TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndBeyondTheEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve smooth;
    // The keys go in out of time order; finding the key of time 1 at index 1 below shows that they
    // are kept sorted.
    smooth.AddKey(2, 3);
    smooth.AddKey(0, 0);
    smooth.AddKey(1, 1);  // slope through its neighbours: (3 - 0) / 2
    EXPECT_EQ(smooth.keys()[1], Keyframe(1, 1, 1.5f, 1.5f));
    const AnimationCurve empty;
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent makes the segment hold its left value, so halfway between 1 and 2 the
    // curve still gives 1.
    const AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 2, inf, 0)});

    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time;
        float value;
    };
    // The ease case follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Times outside
    // the keys give the nearest end value.
    for (const Case& k : {Case{"linear at start", linear, 0, 0}, Case{"linear between", linear, 0.5f, 1},
                          Case{"linear at end", linear, 2, 4}, Case{"before the first key", linear, -1, 0},
                          Case{"after the last key", linear, 3, 4}, Case{"ease at a quarter", ease, 0.25f, 0.15625f},
                          Case{"ease halfway", ease, 0.5f, 0.5f}, Case{"smooth at a key", smooth, 1, 1},
                          Case{"smooth first half", smooth, 0.5f, 0.3125f},
                          Case{"smooth second half", smooth, 1.5f, 2.1875f}, Case{"no keys", empty, 1, 0},
                          Case{"a step", step, 0.5f, 1}, Case{"not a number", linear, std::nanf(""), 0}}) {
        EXPECT_FLOAT_EQ(k.curve.Evaluate(k.time), k.value) << k.name;
    }
    EXPECT_EQ(smooth.lastKeyTime(), 2.0f);
    EXPECT_EQ(empty.lastKeyTime(), 0.0f);
}

TEST(AnimationCurveTest, ReadsTemplateCurvesAndRefusesMalformedOnes) {
    using Json = nlohmann::ordered_json;
    // With linear tangents the middle key has a different slope on each side, 1 before it and 2
    // after it, so 1.5 gives 1 + 0.5 * 2 = 2.
    const AnimationCurve linear = AnimationCurve::FromJson(
        Json::parse(R"({"tangents": "Linear", "keys": [[0, 0], [1, 1], [2, 3]]})"), "movementCurve");
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 2.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 0.5f);
    // Keys of four numbers carry their own in and out tangents after time and value.
    const AnimationCurve given = AnimationCurve::FromJson(Json::parse("[[0, 1, 0, 0], [1, 0, 0, 0]]"), "alphaCurve");
    EXPECT_EQ(given.keys()[0], Keyframe(0, 1, 0, 0));
    EXPECT_FLOAT_EQ(given.Evaluate(0.5f), 0.5f);
    const AnimationCurve smooth = AnimationCurve::FromJson(Json::parse("[[0, 0], [1, 1], [2, 3]]"), "curve");
    // Keys of two numbers, with no tangent mode named, get the same slopes as AddKey gives, hence
    // the same 0.3125 as in the test above.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.3125f);

    // In order: not a curve at all, a key without a value, a value that is text, times that run
    // backwards, keys that are no array, an unknown tangent mode, and a number too large for a
    // float.
    for (const char* bad : {R"("flat")", "[[0]]", "[[0, \"a\"]]", "[[1, 0], [0, 1]]", R"({"keys": 3})",
                            R"({"tangents": "Steep", "keys": []})", "[[0, 1e300]]"}) {
        try {
            AnimationCurve::FromJson(Json::parse(bad), "alphaCurve");
            ADD_FAILURE() << bad;
        } catch (const engine::TemplateException& e) {
            // The message has to contain the name passed to FromJson, so that a bad template can
            // be traced to its field.
            EXPECT_NE(std::string(e.what()).find("alphaCurve"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
