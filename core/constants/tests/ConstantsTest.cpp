/*
 * Checks the constants that are computed when asked for. The density tests write a value into
 * engine::Screen and read back what the constants make of it, so the write has to come before each
 * read. The level list is checked for its order and for a few values inside and outside it.
 */
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "core/constants/Constants.h"
#include "platform/engine/Screen.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

class ConstantsTest : public ::testing::Test {
protected:
    engine::testing::HeadlessEngine harness;  // puts the screen back afterwards
};

TEST_F(ConstantsTest, DragThresholdFollowsTheDensityWithHalvesToEven) {
    const std::pair<float, float> cases[] = {
        {162.5f, 1024.0f},  // 32.5 rounds down to the even 32
        {167.5f, 1156.0f},  // 33.5 rounds up to the even 34
        {440.0f, 7744.0f},  // 88
        {0.0f, 1024.0f},  // unreported: 32
        {160.0f, 1024.0f}, {320.0f, 4096.0f},
    };
    for (const auto& [dpi, expected] : cases) {
        engine::Screen::dpi(dpi);
        EXPECT_EQ(Constants::Input::DRAG_THRESHOLD_SQR(), expected) << dpi;
    }
}

TEST_F(ConstantsTest, DragThresholdOfAnImpossibleDensityStaysDefined) {
    engine::Screen::dpi(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Constants::Input::DRAG_THRESHOLD_SQR(), 0.0f);
    // A fifth of 1e30 is far past the int range, so the threshold saturates at 2147483647 before
    // it is squared. The square, about 4.6e18, still fits a 64-bit integer, hence the bound of
    // 4.0e18.
    engine::Screen::dpi(1e30f);
    EXPECT_GT(Constants::Input::DRAG_THRESHOLD_SQR(), 4.0e18f);
}

TEST_F(ConstantsTest, ScreenDpiFallsBackTo160) {
    engine::Screen::dpi(0.0f);
    EXPECT_EQ(Constants::Input::GetScreenDpi(), 160.0f);
    engine::Screen::dpi(401.0f);
    EXPECT_EQ(Constants::Input::GetScreenDpi(), 401.0f);
}

TEST_F(ConstantsTest, LevelCompletedEventList) {
    const auto& levels = Constants::Analytics::LEVEL_COMPLETED_EVENT_LIST();
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    const auto has = [&](int level) { return std::find(levels.begin(), levels.end(), level) != levels.end(); };
    EXPECT_TRUE(has(50));
    EXPECT_FALSE(has(49));
    EXPECT_FALSE(has(1001));
}

}  // namespace
