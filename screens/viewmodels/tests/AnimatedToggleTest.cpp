// The on/off switch: shown values raise nothing and are placed at once while hidden; a click flips
// the value, raises the change once and slides the knob onto its end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/viewmodels/AnimatedToggle.h"

namespace {

// Builds a switch with fixed measures: a background 160 wide and a knob 60 wide put the ends at 5
// and 95. Each change event is recorded, so a test can check both the values raised and how many
// there were.
class AnimatedToggleTest : public ::testing::Test {
protected:
    AnimatedToggleTest() {
        engine::SceneObject* root = harness.CreateObject("Switch");
        // Stays inactive until a test activates it, which makes SetValue take its immediate
        // branch.
        root->SetActive(false);
        root->AddBehaviour<engine::Button>();
        engine::SceneObject* background = harness.CreateObject("Background", root);
        engine::RectTransform::Ensure(*background).sizeDelta({160, 70});
        engine::SceneObject* knob = harness.CreateObject("Knob", background);
        engine::RectTransform::Ensure(*knob).sizeDelta({60, 60});
        toggle = root->AddBehaviour<AnimatedToggle>();
        // References are set directly, so the path lookup has nothing to do.
        toggle->backgroundImage = background->AddBehaviour<engine::Image>();
        toggle->toggleImage = knob;
        // At 600 units a second, a frame of 0.05 s moves the knob by 30.
        toggle->animationSpeed = 600;
        toggle->OnChange().AddListener([this](const bool& on) { changes.push_back(on); });
    }
    float KnobX() { return engine::RectTransform::Of(*toggle->toggleImage)->anchoredPosition().x; }

    engine::testing::HeadlessEngine harness;
    AnimatedToggle* toggle = nullptr;
    std::vector<bool> changes;
};

TEST_F(AnimatedToggleTest, SetValueWhileHiddenPlacesTheKnobAtOnceAndRaisesNothing) {
    toggle->SetValue(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), 160 - 60 - AnimatedToggle::KNOB_MARGIN);
    EXPECT_EQ(toggle->backgroundImage->color, toggle->onColor);
    toggle->SetValue(false);
    EXPECT_FLOAT_EQ(KnobX(), AnimatedToggle::KNOB_MARGIN);
    EXPECT_EQ(toggle->backgroundImage->color, toggle->offColor);
    // The value has changed twice by now, so an event from either call would show up here.
    EXPECT_TRUE(changes.empty());
}

TEST_F(AnimatedToggleTest, AClickFlipsTheValueRaisesTheChangeAndSlidesTheKnobOntoItsEnd) {
    // Needed for the slide: on an inactive switch the click's SetValue would place the knob at
    // once.
    toggle->sceneObject().SetActive(true);
    toggle->sceneObject().GetBehaviour<engine::Button>()->Press();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(toggle->backgroundImage->color, toggle->onColor) << "the colour changes at once";

    harness.StepFrames(3, 0.05f);  // 30 units a frame towards 95
    EXPECT_GT(KnobX(), AnimatedToggle::KNOB_MARGIN);
    EXPECT_LT(KnobX(), 95.0f);
    // Six frames allow 180 units of travel, far more than needed, so a knob that ran past its end
    // would be caught.
    harness.StepFrames(3, 0.05f);
    EXPECT_FLOAT_EQ(KnobX(), 95.0f) << "the last step lands exactly on the end";
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
