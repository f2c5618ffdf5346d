// The popup stack: focus, the popup events in their order, the background's place and clicks, the
// dark background's fade, and the popup queue module.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/engine/UiControls.h"
#include "ui/layers/UIDarkPopupBackground.h"
#include "ui/layers/UIPopupQueueModule.h"
#include "ui/layers/tests/UILayerTestSupport.h"

namespace {

using ui_testing::Journal;

using UIPopupStackTest = ui_testing::UILayerTest;

TEST_F(UIPopupStackTest, TheTopPopupHasTheFocus) {
    auto* a = AddPopup("a");
    auto* b = AddPopup("b");
    Wake();
    auto focusLines = [this] {
        Journal lines;
        for (const auto& l : journal)
            if (l.find("Focus") != std::string::npos) lines.push_back(l);
        journal.clear();
        return lines;
    };

    popups->Show("a", {});
    popups->Show("b", {});
    EXPECT_EQ(focusLines(), (Journal{"a OnFocusLost"}));
    popups->Show("b", {});  // already on top: no focus change
    EXPECT_EQ(focusLines(), Journal{});

    popups->Show("a", {});  // from below: to the top, last child of its parent, no Focus
    EXPECT_EQ(focusLines(), (Journal{"b OnFocusLost"}));
    EXPECT_EQ(StackIds(), (Journal{"b", "a"}));
    EXPECT_EQ(a->sceneObject().GetSiblingIndex(), a->sceneObject().parent()->childCount() - 1);

    popups->Hide("b");  // not the top: the top keeps its focus without a call
    EXPECT_EQ(focusLines(), Journal{});
    EXPECT_EQ(StackIds(), (Journal{"a"}));

    popups->Show("b", {});
    popups->Hide("b");  // the top: the popup below gets the focus back
    EXPECT_EQ(focusLines(), (Journal{"a OnFocusLost", "a OnFocus"}));
    EXPECT_TRUE(popups->IsActive("a"));
    EXPECT_FALSE(popups->IsActive("b"));
    EXPECT_TRUE(popups->HasActivePopup());
    (void)b;
}

class UIPopupEventOrderTest : public ui_testing::UILayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UIPopupEventOrderTest, OpenOpenedBeforeCloseAndCloseComeInTheirOrder) {
    const bool withTransition = GetParam();
    AddPopup("a", "Popups/Default", withTransition);
    Wake();
    auto finish = [&] {
        if (withTransition) transitions["a"]->Finish();
    };

    popups->Show("a", {});
    if (withTransition) {
        EXPECT_EQ(TakeEvents(), (Journal{"Open a"}));
        finish();
        EXPECT_EQ(TakeEvents(), (Journal{"Opened a"}));
    } else {
        EXPECT_EQ(TakeEvents(), (Journal{"Opened a", "Open a"}));  // the appear ends inside the show
    }

    popups->Show("a", {});  // the top again: Open once more, no Opened
    EXPECT_EQ(TakeEvents(), (Journal{"Open a"}));

    popups->Hide("a");
    if (withTransition) {
        EXPECT_EQ(TakeEvents(), (Journal{"BeforeClose a"}));
        EXPECT_EQ(StackIds(), (Journal{"a"}));
        finish();
    }
    EXPECT_EQ(TakeEvents(), withTransition ? Journal{"Close a"} : (Journal{"BeforeClose a", "Close a"}));
    EXPECT_TRUE(StackIds().empty());

    popups->Hide("a");  // not shown: only the before-close event
    EXPECT_EQ(TakeEvents(), (Journal{"BeforeClose a"}));
    popups->Hide("unknown");
    popups->Show("unknown", {});
    EXPECT_EQ(TakeEvents(), Journal{});
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTransition, UIPopupEventOrderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "WithTransition" : "WithoutTransition";
                         });

TEST_F(UIPopupStackTest, ShowingWhileDisappearingKeepsThePopupStacked) {
    AddPopup("a", "Popups/Default", true);
    Wake();
    popups->Show("a", {});
    transitions["a"]->Finish();
    TakeEvents();
    popups->Hide("a");
    popups->Show("a", {});
    transitions["a"]->Finish();
    EXPECT_EQ(TakeEvents(), (Journal{"BeforeClose a", "Open a", "Opened a"}));  // no Close
    EXPECT_EQ(StackIds(), (Journal{"a"}));
}

TEST_F(UIPopupStackTest, TheBackgroundSitsBehindTheTopMostPopupThatWantsItAndClosesItOnce) {
    AddPopup("a");
    AddPopup("b");
    AddPopup("keep");
    AddPopup("top", "Popups/Top");
    Wake();
    ASSERT_NE(popups->background, nullptr);
    engine::SceneObject& background = popups->background->sceneObject();
    auto* button = background.GetBehaviour<engine::Button>();
    ASSERT_NE(button, nullptr);
    auto noBackground = [](std::shared_ptr<IUIProperties> p) {
        std::dynamic_pointer_cast<UIPopupProperties>(p)->background = false;
        return p;
    };
    auto behindOf = [&](const std::string& id) {
        engine::SceneObject* popup = Node("Popups")->Find("Default/" + id);
        if (!popup) popup = Node("Popups")->Find("Top/" + id);
        return background.parent() == popup->parent() && background.GetSiblingIndex() + 1 == popup->GetSiblingIndex();
    };

    popups->Show("a", {});
    popups->Show("b", noBackground);  // above a, without a background: it stays behind a
    EXPECT_TRUE(background.activeSelf());
    EXPECT_TRUE(behindOf("a"));

    popups->Show("top", {});  // another priority: the background moves to that parent
    EXPECT_TRUE(behindOf("top"));
    button->Press();
    EXPECT_EQ(StackIds(), (Journal{"a", "b"}));
    EXPECT_TRUE(behindOf("a"));

    button->Press();  // the background's update gave it a's close
    EXPECT_EQ(StackIds(), (Journal{"b"}));
    button->Press();  // nothing wants the background now: no callback
    EXPECT_EQ(StackIds(), (Journal{"b"}));

    popups->Show("keep", [](std::shared_ptr<IUIProperties> p) {
        std::dynamic_pointer_cast<UIPopupProperties>(p)->closeOnBackgroundClicked = false;
        return p;
    });
    EXPECT_TRUE(behindOf("keep"));
    button->Press();
    EXPECT_EQ(StackIds(), (Journal{"b", "keep"}));

    popups->HideAll();
    EXPECT_TRUE(StackIds().empty());
    harness.StepFrames(30);  // the dark background fades out and goes inactive
    EXPECT_FALSE(background.activeSelf());
}

TEST(UIDarkPopupBackgroundTest, FadesInUnscaledTimeAndTurnsBackFromWhereItIs) {
    engine::testing::HeadlessEngine harness;
    engine::SceneObject* o = harness.CreateObject("Background");
    o->SetActive(false);
    auto* group = o->AddBehaviour<engine::CanvasGroup>();
    group->alpha = 0.0f;
    o->AddBehaviour<engine::Button>();
    auto* background = o->AddBehaviour<UIDarkPopupBackground>();
    engine::Time::timeScale(0.0f);  // paused play does not hold the fade

    background->Show({});
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);  // the first step only reads where it starts
    harness.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    background->Hide();
    harness.Step(0.04f);
    EXPECT_NEAR(group->alpha, 0.3f, 1e-6);
    background->Show({});  // rises again from 0.3, and the object stays active
    harness.Step(0.1f);
    EXPECT_NEAR(group->alpha, 0.8f, 1e-6);
    harness.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(background->IsFading());
    EXPECT_TRUE(o->activeSelf());

    background->Hide();
    harness.Step(0.1f);
    EXPECT_TRUE(o->activeSelf());
    harness.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(o->activeSelf());
    background->Hide();  // inactive: nothing to fade
    EXPECT_FALSE(background->IsFading());

    background->Show({});  // shown and hidden in one frame: still at 0, so it goes inactive at once
    background->Hide();
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(UIPopupStackTest, TheQueueModuleShowsOnePopupAfterAnother) {
    AddPopup("first");
    AddPopup("second");
    AddPopup("other");
    Wake();
    auto* queueModule = UIManager::GetModule<UIPopupQueueModule>();
    ASSERT_NE(queueModule, nullptr);

    queueModule->Push("first");
    queueModule->Push("second", [](std::shared_ptr<IUIProperties> p) {
        std::dynamic_pointer_cast<UIPopupProperties>(p)->priority = UIPopupPriority::Top;
        return p;
    });
    EXPECT_EQ(StackIds(), (Journal{"first"}));
    EXPECT_EQ(queueModule->CurrentPopupId(), "first");

    popups->Show("other", {});
    popups->Hide("other");  // another popup closing moves nothing on
    EXPECT_EQ(StackIds(), (Journal{"first"}));

    popups->Hide("first");
    EXPECT_EQ(StackIds(), (Journal{"second"}));
    EXPECT_EQ(popups->Queue().back().properties->priority, UIPopupPriority::Top);
    popups->Hide("second");
    EXPECT_TRUE(StackIds().empty());
    EXPECT_EQ(queueModule->CurrentPopupId(), "");
    EXPECT_TRUE(queueModule->Popups().empty());
}

}  // namespace
