// The animated progress bar: the segment and fill of a value across the limits, the repeated last
// step, limits of equal value, animation segment by segment, and its errors.
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Graphics.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/flying/FlyingErrors.h"
#include "ui/flying/UIAnimatedProgressBar.h"

namespace {

class UIAnimatedProgressBarTest : public ::testing::Test {
protected:
    UIAnimatedProgressBarTest() {
        engine::SceneObject* o = h.CreateObject("LevelBar");
        bar = o->AddBehaviour<UIAnimatedProgressBar>();
        slider = o->AddBehaviour<engine::Slider>();
        // So that fills beyond 0..1 stay visible on the slider.
        slider->minValue(-10.0f);
        slider->maxValue(10.0f);
        bar->targetObject.slider = slider;
        bar->OnLimitsChanged.Add({this, [this](int l, int r) { limits.emplace_back(l, r); }});
        bar->OnValueChanged.Add({this, [this](float v, float w) { values.emplace_back(v, w); }});
    }

    engine::testing::HeadlessEngine h;
    UIAnimatedProgressBar* bar = nullptr;
    engine::Slider* slider = nullptr;
    std::vector<std::pair<int, int>> limits;
    std::vector<std::pair<float, float>> values;
};

TEST_F(UIAnimatedProgressBarTest, AValueShowsItsFillInsideItsSegment) {
    bar->Initialize({10, 30, 60}, false);
    struct Case {
        float value;
        float fill;
        int left;
        std::pair<float, float> inside;  // value inside the segment, segment width
    };
    const std::vector<Case> cases = {
        {5, 0.5f, -1, {5, 10}},  {20, 0.5f, 0, {10, 20}}, {20, 0.5f, 0, {10, 20}},
        {60, 1.0f, 1, {30, 30}}, {75, 1.5f, 1, {45, 30}}, {-10, -1.0f, -1, {-10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar->SetValue(c.value, false);
        EXPECT_FLOAT_EQ(slider->value(), c.fill);
        EXPECT_EQ(bar->currentLeftIndex, c.left);
        EXPECT_EQ(bar->currentRightIndex, c.left + 1);
        EXPECT_EQ(values.back(), c.inside);
        EXPECT_FLOAT_EQ(bar->currentValue, c.value);
    }
    // Each change of segment is reported once, the repeated 20 not again.
    EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}, {1, 2}, {-1, 0}}));
    EXPECT_FLOAT_EQ((*bar)[-1], 0.0f);
    EXPECT_FLOAT_EQ((*bar)[3], std::numeric_limits<float>::max());
}

TEST_F(UIAnimatedProgressBarTest, TheRepeatedLastStepIsCountedNotSearched) {
    bar->Initialize({10, 30}, true);
    EXPECT_EQ(bar->maxIndex, std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ((*bar)[3], 70.0f);
    struct Case {
        float value;
        int left;
        float fill;
    };
    for (const Case& c : std::vector<Case>{{25, 0, 0.75f}, {65, 2, 0.75f}, {70, 3, 0.0f}, {1e6f, 49999, 0.5f}}) {
        SCOPED_TRACE(c.value);
        bar->SetValue(c.value, false);
        EXPECT_EQ(bar->currentLeftIndex, c.left);
        EXPECT_NEAR(slider->value(), c.fill, 1e-3f);
    }
    // The largest float sits in the very last segment instead of searching for ever.
    bar->SetValue(std::numeric_limits<float>::max(), false);
    EXPECT_EQ(bar->currentRightIndex, std::numeric_limits<int>::max() - 1);
    EXPECT_TRUE(std::isfinite(slider->value()));
    EXPECT_TRUE(h.log().Lines().empty());
}

TEST_F(UIAnimatedProgressBarTest, RepeatingNeedsTwoIncreasingLimitsAndEqualLimitsNeverDivideByZero) {
    for (const std::vector<float>& limitsGiven : std::vector<std::vector<float>>{{10}, {10, 30, 30}, {}}) {
        SCOPED_TRACE(limitsGiven.size());
        h.log().Clear();
        bar->Initialize(limitsGiven, true);
        EXPECT_FALSE(bar->repeatLast);
        EXPECT_EQ(bar->maxIndex, static_cast<int>(limitsGiven.size()));
        EXPECT_TRUE(
            h.log().Contains(engine::LogLevel::Error, "repeats its last step only after two increasing limits"));
        bar->SetValue(40, false);
        EXPECT_TRUE(std::isfinite(slider->value()));
    }

    // A segment of no width is full once reached, and an animation crosses it at once.
    bar->Initialize({10, 10}, false);
    bar->SetValue(15, false);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.back(), (std::pair<float, float>{5, 0}));
    bar->Initialize({10, 10, 30}, false);
    bar->SetValue(10, false);
    EXPECT_EQ(bar->currentLeftIndex, 1);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    bar->Initialize({10, 10}, false);
    bar->SetValue(5, false);
    bar->SetValue(15, true);
    h.StepFrames(10, 0.25f);
    EXPECT_FALSE(bar->isAnimating);
    EXPECT_FLOAT_EQ(bar->currentValue, 15.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);

    // An animation to the value shown has nothing to run.
    values.clear();
    bar->SetValue(15, true);
    EXPECT_FALSE(bar->isAnimating);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UIAnimatedProgressBarTest, AnAnimationMovesOneSegmentPerSecondAndFollowsTheShownValue) {
    bar->Initialize({10, 30, 60}, false);
    bar->SetValue(5, false);
    bar->SetValue(25, true);
    EXPECT_TRUE(bar->isAnimating);
    std::vector<float> shown;
    for (int i = 0; i < 5; ++i) {
        h.Step(0.25f);
        shown.push_back(bar->currentValue);
    }
    // 10 units per second in the first segment, 20 in the second, ending exactly on the value.
    EXPECT_EQ(shown, (std::vector<float>{7.5f, 10.0f, 15.0f, 20.0f, 25.0f}));
    EXPECT_FALSE(bar->isAnimating);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);

    // A second animated value starts from where the bar is, not from where the first started.
    bar->SetValue(5, false);
    bar->SetValue(25, true);
    h.Step(0.25f);
    bar->SetValue(5, true);
    EXPECT_FLOAT_EQ(bar->start, 7.5f);
    h.Step(0.25f);
    EXPECT_FLOAT_EQ(bar->currentValue, 5.0f);
    EXPECT_FALSE(bar->isAnimating);

    // Shown at once, an animation under way stops.
    bar->SetValue(25, true);
    h.Step(0.25f);
    bar->SetValue(40, false);
    h.Step(0.25f);
    EXPECT_FLOAT_EQ(bar->currentValue, 40.0f);
}

TEST_F(UIAnimatedProgressBarTest, ErrorsNameWhatIsMissing) {
    try {
        bar->SetValue(1, false);
        ADD_FAILURE() << "no exception";
    } catch (const ProgressBarNotInitializedException& e) {
        EXPECT_STREQ(e.what(), "Animated progressbar is not initialized");
    }
    EXPECT_THROW((void)(*bar)[0], ProgressBarNotInitializedException);

    bar->Initialize([](int i) { return 10.0f * static_cast<float>(i + 1); }, 5);
    EXPECT_FLOAT_EQ((*bar)[2], 30.0f);
    bar->SetValue(15, false);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);

    bar->SetValue(std::nanf(""), false);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "not finite"));
    EXPECT_FLOAT_EQ(bar->currentValue, 15.0f);

    UIAnimatedProgressBar::UIAnimatedProgressBarTarget none;
    none.SetValue(0.5f);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "Target not set!"));

    // The slider wins over the image while the type is not set.
    auto* image = bar->sceneObject().AddBehaviour<engine::Image>();
    UIAnimatedProgressBar::UIAnimatedProgressBarTarget both;
    both.image = image;
    both.slider = slider;
    both.SetValue(0.25f);
    EXPECT_EQ(both.targetType, UIAnimatedProgressBar::UIAnimatedProgressBarTarget::TargetType::Slider);
    both.targetType = UIAnimatedProgressBar::UIAnimatedProgressBarTarget::TargetType::Image;
    both.SetValue(0.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);

    both.targetType = static_cast<UIAnimatedProgressBar::UIAnimatedProgressBarTarget::TargetType>(7);
    try {
        both.SetValue(0.5f);
        ADD_FAILURE() << "no exception";
    } catch (const InvalidTargetTypeException& e) {
        EXPECT_STREQ(e.what(), "Invalid target type!");
    }
}

}  // namespace
