// The shared random generator: determinism, exact save and restore, and the ranges.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/engine/Random.h"

namespace {

using engine::Random;

// Each call advances the shared generator by n draws, so a result can only be compared with
// another after the state has been seeded or restored to the same point.
std::vector<float> Draw(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(-10.0f, 10.0f));
    return out;
}

TEST(RandomTest, SeedsRepeatAndStateRestoresExactly) {
    Random::InitState(42);
    const std::vector<float> first = Draw(50);
    Random::InitState(42);
    EXPECT_EQ(Draw(50), first);
    Random::InitState(43);
    EXPECT_NE(Draw(50), first);

    // Saving, drawing and restoring replays the same draws (as a seeded preview does).
    Random::InitState(7);
    (void)Draw(3);
    // Three draws have already been taken, so the saved state lies mid-sequence. A restore that
    // merely applied seed 7 again would replay from the first draw and not the fourth.
    const Random::State saved = Random::state();
    const std::vector<float> next = Draw(20);
    const int nextInt = Random::Range(0, 1000);
    Random::state(saved);
    EXPECT_EQ(Draw(20), next);
    EXPECT_EQ(Random::Range(0, 1000), nextInt);
    // Compares the end states as well as the drawn values: the lambda replays the same 21 draws
    // from the saved state and must arrive at the same place.
    EXPECT_EQ(Random::state(), [&] {
        Random::state(saved);
        (void)Draw(20);
        (void)Random::Range(0, 1000);
        return Random::state();
    }());
}

TEST(RandomTest, RangesStayWithinTheirBounds) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the maximum is excluded for ints
        seen.insert(v);
        // The first argument stays included and the second excluded in either order, so the
        // allowed results here are 3, 4 and 5.
        const int reversed = Random::Range(5, 2);  // (2, 5] when the bounds are swapped
        ASSERT_GT(reversed, 2);
        ASSERT_LE(reversed, 5);
        // The span INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int, so the range
        // cannot be computed with plain int subtraction.
        const int wide = Random::Range(INT_MIN, INT_MAX);  // no overflow on the full span
        ASSERT_LT(wide, INT_MAX);
        // Unlike the int version, the float checks accept both ends.
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const float unit = Random::value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // Equal bounds leave an empty half-open range; the bound itself is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, FloatRangesStayWithinEveryPairOfFiniteBounds) {
    const struct {
        float min, max;
    } cases[] = {
        {-FLT_MAX, FLT_MAX},
        {FLT_MAX, -FLT_MAX},
        {-FLT_MAX, 1.0f},
        {-1.0f, FLT_MAX},  // spans past the float range
        {-FLT_MAX, -FLT_MAX},
        {FLT_MAX, FLT_MAX},
        {0.0f, FLT_MAX},
        {-FLT_MAX, 0.0f},
        {FLT_TRUE_MIN, -FLT_TRUE_MIN},
        {-1e-30f, 1.0f + FLT_EPSILON},
        {16777216.0f, 16777218.0f},
    };
    Random::InitState(3);
    for (const auto& c : cases) {
        // Some pairs are given in reverse, such as FLT_MAX to -FLT_MAX, so the bounds are sorted
        // before checking.
        const float low = std::fmin(c.min, c.max);
        const float high = std::fmax(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(c.min, c.max);
            // For -FLT_MAX to FLT_MAX, max - min overflows to infinity, and infinity times a draw
            // of 0 is NaN.
            ASSERT_TRUE(std::isfinite(v)) << c.min << " .. " << c.max;
            ASSERT_GE(v, low) << c.min << " .. " << c.max;
            ASSERT_LE(v, high) << c.min << " .. " << c.max;
        }
    }
    // Ordinary ranges draw exactly min + (max - min) * value(), as seeded sequences rely on.
    Random::InitState(99);
    std::vector<float> expected;
    // Uses one value() per result. The comparison below is exact, so an extra draw or a
    // differently rounded formula would fail it.
    for (int i = 0; i < 200; ++i) expected.push_back(-3.25f + (1000.5f - -3.25f) * Random::value());
    Random::InitState(99);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(-3.25f, 1000.5f), expected[static_cast<std::size_t>(i)]) << i;
}

}  // namespace
