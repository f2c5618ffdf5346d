// The eased transitions run by a frame: the frame stays non-interactable until every transition
// has finished, and hiding while appearing cancels the appear, whose completion never comes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIPanel.h"
#include "ui/transitions/UIFadeTransition.h"
#include "ui/transitions/UIScaleTransition.h"

namespace {

TransitionData Over(float duration) {
    TransitionData d;
    d.duration = duration;
    return d;
}

TEST(FrameTransitionTest, AFrameWaitsForAllItsTransitionsAndAHideCancelsTheAppear) {
    engine::testing::HeadlessEngine h;
    auto* control = h.CreateObject("Control")->AddBehaviour<UIControlModule>();
    engine::SceneObject* frame = h.CreateObject("Panel", &control->sceneObject());
    auto* group = frame->AddBehaviour<engine::CanvasGroup>();
    auto* fade = frame->AddBehaviour<UIFadeTransition>();
    fade->appearStart = 0.0f;
    fade->appearTarget = 1.0f;
    fade->appearData = Over(0.5f);
    fade->disappearStart = 1.0f;
    fade->disappearTarget = 0.0f;
    fade->disappearData = Over(0.5f);
    engine::SceneObject* content = h.CreateObject("Content", frame);
    auto* scale = content->AddBehaviour<UIScaleTransition>();
    scale->appearStart = {0.5f, 0.5f, 1};
    scale->appearTarget = {1, 1, 1};
    scale->appearData = Over(1.0f);
    scale->disappear = false;
    auto* panel = frame->AddBehaviour<UIPanel<>>();
    panel->id = "hud";
    panel->Initialize(*control);

    std::vector<std::string> done;
    panel->Show(nullptr, [&] { done.push_back("shown"); });
    EXPECT_FALSE(group->interactable);
    h.StepSeconds(0.75, 0.25f);  // the fade has ended, the scale has not
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_TRUE(done.empty());
    h.StepSeconds(0.5, 0.25f);
    EXPECT_EQ(done, (std::vector<std::string>{"shown"}));
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(content->transform().localScale(), (engine::Vector3{1, 1, 1}));

    panel->Hide([&] { done.push_back("hidden"); });
    h.Step(0.25f);
    panel->Show(nullptr, [&] { done.push_back("shown again"); });
    h.Step(0.25f);
    panel->Hide([&] { done.push_back("hidden"); });
    // The scale's appear was cancelled where it stood; switched off, its disappear sets the target.
    EXPECT_EQ(content->transform().localScale(), (engine::Vector3{1, 1, 1}));
    h.StepSeconds(1.5, 0.25f);
    EXPECT_EQ(done, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

}  // namespace
