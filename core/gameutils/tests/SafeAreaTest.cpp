#include <gtest/gtest.h>

#include "core/gameutils/SafeArea.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::Rect;
using engine::Vector2;

class SafeAreaTest : public ::testing::Test {
protected:
    engine::testing::HeadlessEngine harness;

    SafeArea* MakePanel() {
        engine::SceneObject* object = harness.CreateObject("Panel");
        object->SetActive(false);
        engine::RectTransform::Ensure(*object);
        object->AddBehaviour<SafeArea>();
        object->SetActive(true);  // wakes: fits once and starts the wait
        return object->GetBehaviour<SafeArea>();
    }
    static std::pair<Vector2, Vector2> Anchors(const SafeArea& s) {
        return {s.panel->anchorMin(), s.panel->anchorMax()};
    }
};

TEST_F(SafeAreaTest, FitsAgainAsSoonAsARealSafeAreaIsReported) {
    engine::Screen::SetResolution(1000, 2000);  // the safe area is the full screen: not known yet
    SafeArea* safe = MakePanel();
    ASSERT_NE(safe->panel, nullptr);
    EXPECT_EQ(safe->lastSafeArea, (Rect{0, 0, 1000, 2000}));
    EXPECT_EQ(Anchors(*safe), std::pair(Vector2{0, 0}, Vector2{1, 1}));

    harness.StepFrames(5);
    engine::Screen::safeArea({0, 100, 1000, 1800});
    EXPECT_EQ(Anchors(*safe), std::pair(Vector2{0, 0}, Vector2{1, 1}));
    harness.Step();
    EXPECT_EQ(safe->lastSafeArea, (Rect{0, 100, 1000, 1800}));
    EXPECT_EQ(Anchors(*safe), std::pair(Vector2{0, 0.05f}, Vector2{1, 0.95f}));

    // The wait has ended: later changes are not followed.
    engine::Screen::safeArea({50, 0, 900, 2000});
    harness.StepSeconds(2);
    EXPECT_EQ(Anchors(*safe), std::pair(Vector2{0, 0.05f}, Vector2{1, 0.95f}));
}

TEST_F(SafeAreaTest, GivesUpWaitingAfterOneSecondOfScaledTime) {
    SafeArea* safe = MakePanel();
    // An empty area counts as not yet known too, but differs from the one applied at wake, so the
    // fit at the time-out shows when the wait ends.
    engine::Screen::safeArea({0, 0, 0, 0});
    for (int frame = 1; frame <= 3; ++frame) {
        harness.Step(0.25f);
        EXPECT_EQ(safe->lastSafeArea, (Rect{0, 0, 1080, 1920})) << frame;
    }
    harness.Step(0.25f);  // 1 - 4 x 0.25 is no longer above 0
    EXPECT_EQ(safe->lastSafeArea, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(Anchors(*safe), std::pair(Vector2{0, 0}, Vector2{0, 0}));
}

TEST_F(SafeAreaTest, SimulatedDeviceAndTheConsoleLines) {
    SafeArea::Simulator = "iPhoneX";
    SafeArea* safe = MakePanel();
    const Rect portrait = safe->GetSafeArea();
    EXPECT_FLOAT_EQ(portrait.y, 0.04187192f * 1920);
    EXPECT_FLOAT_EQ(portrait.height, 0.9039409f * 1920);
    engine::Screen::SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(safe->GetSafeArea().x, 0.054187194f * 1920);
    SafeArea::Simulator = "Unknown phone";
    EXPECT_EQ(safe->GetSafeArea(), (Rect{0, 0, 1920, 1080}));

    engine::Screen::cutouts({{900, 1040, 120, 40}});
    std::vector<std::string> lines;
    SafeArea::PrintSafeArea([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Size: (1920, 1080)", "Safe Area: (x:0.00, y:0.00, width:1920.00, height:1080.00)",
                         "Cutout Count: 1", "Cutout: (x:900.00, y:1040.00, width:120.00, height:40.00)"}));
}

}  // namespace
