// The eased transitions (fade, slide, scale) and the animation-clip transition: the value at the
// start, middle and end of a run in unscaled time, the delay of one frame at least, the switched-off
// directions, cancelling, and the clip's length in scaled time.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Animation.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/transitions/TransitionBehaviours.h"
#include "ui/transitions/UIAnimationTransition.h"
#include "ui/transitions/UIButton.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"
#include "ui/transitions/UISlideTransition.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Frames of a quarter second (exact in binary, so four of them make the one-second runs below).
constexpr float QUARTER = 0.25f;

// Leaves the transition type at Ease, so the given ease is always the one that runs.
TransitionData Data(float duration, float delay, Easing::EaseType ease = Easing::EaseType::Lerp) {
    TransitionData d;
    d.duration = duration;
    d.delay = delay;
    d.easeType = ease;
    return d;
}

// One eased transition on an object of its own, reduced to the numbers the test compares.
struct Case {
    // Also the name of the created object and the trace shown when a check fails.
    std::string name;
    std::function<ITransition*(engine::SceneObject&)> make;  // appear from 0 to 1 (per component)
    // Divides each component by its appear target, so every kind reads 0 at the appear start and 1
    // at the appear target, and one set of expected numbers serves them all.
    std::function<std::vector<float>(engine::SceneObject&)> read;
};

// In each case the disappear start equals the appear target. Both switched-off directions
// therefore have to read 1, whichever of the two values they set.
std::vector<Case> Cases() {
    return {
        {"fade",
         [](engine::SceneObject& o) {
             o.AddBehaviour<engine::CanvasGroup>();
             auto* t = o.AddBehaviour<UIFadeTransition>();
             t->appearStart = 0.0f;
             t->appearTarget = 1.0f;
             // QuadIn squares the progress, so a run that ignored its ease would show 0.5 instead
             // of 0.25 half way.
             t->appearData = Data(1.0f, 0.0f, Easing::EaseType::QuadIn);
             t->disappearStart = 1.0f;
             t->disappearTarget = 0.5f;
             // No frame registers the transition here, so the test makes the call that takes the
             // component.
             t->OnRegistered();
             return t;
         },
         [](engine::SceneObject& o) { return std::vector<float>{o.GetBehaviour<engine::CanvasGroup>()->alpha}; }},
        {"slide",
         [](engine::SceneObject& o) {
             // The rect has to exist before registration takes it; without one SetValue would log
             // an error and move nothing.
             engine::RectTransform::Ensure(o);
             auto* t = o.AddBehaviour<UISlideTransition>();
             t->appearStart = {0, 0};
             // Unequal components of opposite sign show up a mix-up of x and y.
             t->appearTarget = {100, -40};
             t->appearData = Data(1.0f, 0.0f, Easing::EaseType::QuadIn);
             t->disappearStart = {100, -40};
             t->disappearTarget = {50, -20};
             t->OnRegistered();
             return t;
         },
         [](engine::SceneObject& o) {
             const Vector2 p = engine::RectTransform::Of(o)->anchoredPosition();
             // A point of {25, -10}, for example, reads as 0.25 in both components.
             return std::vector<float>{p.x / 100.0f, p.y / -40.0f};
         }},
        {"scale",
         [](engine::SceneObject& o) {
             auto* t = o.AddBehaviour<UIScaleTransition>();
             t->appearStart = {0, 0, 0};
             t->appearTarget = {1, 2, 3};
             t->appearData = Data(1.0f, 0.0f, Easing::EaseType::QuadIn);
             t->disappearStart = {1, 2, 3};
             t->disappearTarget = {0.5f, 1, 1.5f};
             t->OnRegistered();
             return t;
         },
         [](engine::SceneObject& o) {
             const Vector3 s = o.transform().localScale();
             // A scale of {0.25, 0.5, 0.75} reads as 0.25 three times.
             return std::vector<float>{s.x, s.y / 2.0f, s.z / 3.0f};
         }},
    };
}

// Compares every component with the same number; the text names the moment of the run in a
// failure.
void ExpectAll(const std::vector<float>& values, float expected, const std::string& when) {
    for (float v : values) EXPECT_FLOAT_EQ(v, expected) << when;
}

TEST(EaseTransitionTest, RunsFromStartThroughTheEasedMiddleToTheTargetInUnscaledTime) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so neither objects nor the stopped time scale carry over
        // to the next.
        engine::testing::HeadlessEngine h;
        engine::SceneObject* o = h.CreateObject(c.name);
        ITransition* t = c.make(*o);
        engine::Time::timeScale(0.0f);  // scaled time stands still; the run does not
        int completed = 0;
        t->AnimateAppear([&] { ++completed; });
        // The start is set inside the call, before the first wait, so no frame shows the old
        // value.
        ExpectAll(c.read(*o), 0.0f, "at the call");
        h.Step(QUARTER);
        ExpectAll(c.read(*o), 0.0f, "after the delay of 0, which still waits one frame");
        // The step before ended the delay and drew progress 0, then added 0.25 to the elapsed
        // time. This one draws 0.25 * 0.25 = 0.0625.
        h.Step(QUARTER);
        ExpectAll(c.read(*o), 0.0625f, "a quarter in (QuadIn)");
        h.Step(QUARTER);
        ExpectAll(c.read(*o), 0.25f, "half way (QuadIn)");
        h.Step(QUARTER);
        // Progress 0.75 is drawn in this step and elapsed time reaches 1.0 only after it, so the
        // completion belongs to the next frame.
        EXPECT_EQ(completed, 0);
        ExpectAll(c.read(*o), 0.5625f, "three quarters in");
        // The fifth step finds elapsed 1.0 no longer below the duration, leaves the loop, sets the
        // exact target and completes.
        h.Step(QUARTER);
        ExpectAll(c.read(*o), 1.0f, "at the end");
        EXPECT_EQ(completed, 1);
        // Further frames must not call the completion a second time.
        h.StepFrames(3, QUARTER);
        EXPECT_EQ(completed, 1);
    }
}

TEST(EaseTransitionTest, ADelayIsRealTimeAndAZeroDurationSetsTheTargetRightAfterIt) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* o = h.CreateObject("Panel");
    auto* group = o->AddBehaviour<engine::CanvasGroup>();
    auto* fade = o->AddBehaviour<UIFadeTransition>();
    fade->OnRegistered();
    fade->appearStart = 0.2f;
    fade->appearTarget = 0.8f;
    // Duration 0 and delay 0.5: the easing loop is never entered, so no division by the duration
    // takes place.
    fade->appearData = Data(0.0f, 0.5f);
    engine::Time::timeScale(0.0f);
    int completed = 0;
    fade->AnimateAppear([&] { ++completed; });
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    // 0.25 s of the 0.5 s delay have passed, and the start value holds.
    h.Step(QUARTER);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    EXPECT_EQ(completed, 0);
    h.Step(QUARTER);  // half a second of real time
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    EXPECT_EQ(completed, 1);
}

TEST(EaseTransitionTest, ASwitchedOffDirectionSetsItsValueAndCompletesAtOnce) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::testing::HeadlessEngine h;
        engine::SceneObject* o = h.CreateObject(c.name);
        ITransition* t = c.make(*o);
        // The flags sit in a class template with a different T per kind, so they cannot be reached
        // through ITransition; the casts below find the one kind that matches.
        auto* base = dynamic_cast<engine::Behaviour*>(t);
        ASSERT_NE(base, nullptr);
        int completed = 0;
        if (auto* f = dynamic_cast<UIFadeTransition*>(t)) f->appear = f->disappear = false;
        if (auto* s = dynamic_cast<UISlideTransition*>(t)) s->appear = s->disappear = false;
        if (auto* s = dynamic_cast<UIScaleTransition*>(t)) s->appear = s->disappear = false;
        t->AnimateAppear([&] { ++completed; });
        EXPECT_EQ(completed, 1);
        ExpectAll(c.read(*o), 1.0f, "appearing without appear: the disappear start");
        // Appearing left the value at 1 already, so this checks that the appear target is set
        // rather than the disappear target, which would read 0.5.
        t->AnimateDisappear([&] { ++completed; });
        EXPECT_EQ(completed, 2);
        ExpectAll(c.read(*o), 1.0f, "disappearing without disappear: the appear target");

        // On an inactive object an enabled direction completes at once and changes nothing.
        if (auto* s = dynamic_cast<UIScaleTransition*>(t)) {
            // Switched on again so that the inactive object is the reason for completing. A run
            // that started all the same would set the appear start and read 0.
            s->appear = true;
            o->SetActive(false);
            t->AnimateAppear([&] { ++completed; });
            EXPECT_EQ(completed, 3);
            ExpectAll(c.read(*o), 1.0f, "inactive");
        }
    }
}

// Cancelling stops the routine without setting the target, and the callback is dropped with it.
TEST(EaseTransitionTest, CancellingLeavesTheValueAndTheCompletionNeverComes) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* o = h.CreateObject("Panel");
    auto* scale = o->AddBehaviour<UIScaleTransition>();
    scale->disappearStart = {1, 1, 1};
    scale->disappearTarget = {0, 0, 0};
    scale->disappearData = Data(1.0f, 0.0f);
    int completed = 0;
    scale->AnimateDisappear([&] { ++completed; });
    // The three steps draw progress 0, 0.25 and 0.5, so the scale goes 1, 0.75, 0.5.
    h.StepFrames(3, QUARTER);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.5f);
    EXPECT_TRUE(scale->IsAnimating());
    scale->CancelTransition();
    EXPECT_FALSE(scale->IsAnimating());
    // Two seconds are well past the one-second run, so a run that was still alive would have
    // reached 0 and completed.
    h.StepFrames(8, QUARTER);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.5f);
    EXPECT_EQ(completed, 0);
}

TEST(EaseTransitionTest, AClipTransitionWaitsTheClipsLengthInScaledTime) {
    engine::testing::HeadlessEngine h;
    engine::SceneObject* o = h.CreateObject("Popup");
    auto* anim = o->AddBehaviour<engine::Animation>();
    // The wait is taken from this length of 0.5 s, not from the state of the playing clip.
    anim->AddClip({"PopupIn", 0.5f, engine::WrapMode::Once});
    auto* t = o->AddBehaviour<UIAnimationTransition>();
    t->appearClipName = "PopupIn";
    int completed = 0;

    t->AnimateDisappear([&] { ++completed; });  // no disappear clip: at once
    EXPECT_EQ(completed, 1);

    // At half speed a frame of 0.25 s counts as 0.125 s, so the 0.5 s clip needs four frames.
    engine::Time::timeScale(0.5f);
    t->AnimateAppear([&] { ++completed; });
    EXPECT_TRUE(anim->IsPlaying("PopupIn"));
    h.StepSeconds(0.75, QUARTER);  // 0.375 s of scaled time
    EXPECT_EQ(completed, 1);
    h.Step(QUARTER);  // 0.5 s
    EXPECT_EQ(completed, 2);

    // One frame is 0.125 s into the wait when it is cancelled; the 2 s after it are 1 s of scaled
    // time, twice the clip's length, and the count stays at 2.
    t->AnimateAppear([&] { ++completed; });
    h.Step(QUARTER);
    t->CancelTransition();
    h.StepSeconds(2.0, QUARTER);
    EXPECT_EQ(completed, 2);

    // The animation exists but not the clip, so Play logs the name and completes within the call.
    t->appearClipName = "Missing";
    t->AnimateAppear([&] { ++completed; });
    EXPECT_EQ(completed, 3);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "has no clip Missing"));
}

TEST(EaseTransitionTest, TemplatesSetTheTransitionsAndTheButtonsFields) {
    engine::testing::HeadlessEngine h;
    RegisterTransitionBehaviours();
    // Covers all three shapes of reader: an eased transition with a nested timing block and curve,
    // the clip transition, and the button. Some keys are left out on purpose to check the
    // defaults.
    const auto tpl = engine::Template::Parse("Prefabs/UI/Sliding", R"({"name": "Sliding", "rect": {},
        "components": [
          {"type": "UISlideTransition", "appearStart": [0, -100], "appearTarget": [0, 0], "disappear": false,
           "appearData": {"duration": 0.5, "delay": 0.1, "easeType": 2,
                          "transitionType": 1, "curve": [[0, 0], [1, 1]]}},
          {"type": "UIAnimationTransition", "isManualRegistration": true, "appearClipName": "In"},
          {"type": "UIButton", "downScale": [0.8, 0.8, 1], "upTime": 0.4, "upEasing": 38,
           "effectType": "Sounds/UI/ButtonClick"}]})");
    engine::SceneObject* o = tpl->Instantiate();
    auto* slide = o->GetBehaviour<UISlideTransition>();
    ASSERT_NE(slide, nullptr);
    // Two numbers go through the Vector2 reader of this library; the button's three-number scale
    // below uses the engine's own.
    EXPECT_EQ(slide->appearStart, (Vector2{0, -100}));
    EXPECT_FALSE(slide->disappear);
    EXPECT_FLOAT_EQ(slide->appearData.duration, 0.5f);
    EXPECT_FLOAT_EQ(slide->appearData.delay, 0.1f);
    // Both the ease and the curve are read, although the type Curve makes a run use the curve
    // alone.
    EXPECT_EQ(slide->appearData.easeType, Easing::EaseType::QuadOut);
    EXPECT_EQ(slide->appearData.transitionType, TransitionType::Curve);
    EXPECT_FLOAT_EQ(slide->appearData.curve.Evaluate(1.0f), 1.0f);
    auto* clip = o->GetBehaviour<UIAnimationTransition>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->ManualRegistration());
    EXPECT_EQ(clip->appearClipName, "In");
    auto* button = o->GetBehaviour<UIButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->downScale, (Vector3{0.8f, 0.8f, 1}));
    // The template has no "downTime", so the class default stays.
    EXPECT_FLOAT_EQ(button->downTime, 0.05f);
    EXPECT_FLOAT_EQ(button->upTime, 0.4f);
    // The integer 38 in the template stands for BounceOut, which pins the enum's numbering for
    // stored templates.
    EXPECT_EQ(button->upEasing, Easing::EaseType::BounceOut);
    EXPECT_EQ(button->effectType, "Sounds/UI/ButtonClick");
    // A field or type that was reported while loading would leave a line here.
    EXPECT_TRUE(h.log().Lines().empty());
}

}  // namespace
