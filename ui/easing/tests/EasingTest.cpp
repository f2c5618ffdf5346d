/*
 * Checks the easing curves against a table of expected values, with one row per enumeration value
 * in the enumeration's order. Interior points are compared within a small tolerance, the ends
 * exactly. Further tests call the named curves and the four ways of running a shape directly, with
 * lengths other than 1, and try types outside the enumeration and the Bezier curve.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "ui/easing/Easing.h"

namespace {

using Easing::EaseType;

// The values at 0 and 1 are not stored, since they are the same for every curve.
struct Row {
    EaseType type;
    float quarter;  // the curve from 0 to 1 at t = 0.25
    float half;  // and at t = 0.5
};

// Worked out by hand (in double precision) from the shapes and the four ways of running them.
const std::vector<Row> ROWS{
    {EaseType::Lerp, 0.25f, 0.5f},
    {EaseType::QuadIn, 0.0625f, 0.25f},
    {EaseType::QuadOut, 0.4375f, 0.75f},
    {EaseType::QuadInOut, 0.125f, 0.5f},
    {EaseType::QuadOutIn, 0.375f, 0.5f},
    {EaseType::CubicIn, 0.015625f, 0.125f},
    {EaseType::CubicOut, 0.578125f, 0.875f},
    {EaseType::CubicInOut, 0.0625f, 0.5f},
    {EaseType::CubicOutIn, 0.4375f, 0.5f},
    {EaseType::QuartIn, 0.00390625f, 0.0625f},
    {EaseType::QuartOut, 0.68359375f, 0.9375f},
    {EaseType::QuartInOut, 0.03125f, 0.5f},
    {EaseType::QuartOutIn, 0.46875f, 0.5f},
    {EaseType::QuintIn, 0.0009765625f, 0.03125f},
    {EaseType::QuintOut, 0.762695312f, 0.96875f},
    {EaseType::QuintInOut, 0.015625f, 0.5f},
    {EaseType::QuintOutIn, 0.484375f, 0.5f},
    {EaseType::SineIn, 0.0761204675f, 0.292893219f},
    {EaseType::SineOut, 0.382683432f, 0.707106781f},
    {EaseType::SineInOut, 0.146446609f, 0.5f},
    {EaseType::SineOutIn, 0.353553391f, 0.5f},
    {EaseType::ExpoIn, 0.00552427173f, 0.03125f},
    {EaseType::ExpoOut, 0.823223305f, 0.96875f},
    {EaseType::ExpoInOut, 0.015625f, 0.5f},
    {EaseType::ExpoOutIn, 0.484375f, 0.5f},
    {EaseType::CircIn, 0.0317541634f, 0.133974596f},
    {EaseType::CircOut, 0.661437828f, 0.866025404f},
    {EaseType::CircInOut, 0.0669872981f, 0.5f},
    {EaseType::CircOutIn, 0.433012702f, 0.5f},
    {EaseType::ElasticIn, -0.00552427173f, -0.015625f},
    {EaseType::ElasticOut, 0.911611652f, 1.015625f},
    {EaseType::ElasticInOut, -0.0078125f, 0.5f},
    {EaseType::ElasticOutIn, 0.5078125f, 0.5f},
    {EaseType::BackIn, -0.0641365625f, -0.0876975f},
    {EaseType::BackOut, 0.817409688f, 1.0876975f},
    {EaseType::BackInOut, -0.04384875f, 0.5f},
    {EaseType::BackOutIn, 0.54384875f, 0.5f},
    {EaseType::BounceIn, 0.02734375f, 0.234375f},
    {EaseType::BounceOut, 0.47265625f, 0.765625f},
    {EaseType::BounceInOut, 0.1171875f, 0.5f},
    {EaseType::BounceOutIn, 0.3828125f, 0.5f},
};

TEST(EasingTest, EveryCurveAtZeroAQuarterAHalfAndOne) {
    // Stops the test if a row is missing or added: Lerp and four curves for each of ten families
    // make 41.
    ASSERT_EQ(ROWS.size(), 41u);
    for (int i = 0; i < static_cast<int>(ROWS.size()); ++i) {
        const Row& row = ROWS[i];
        // Ties each row to its place, so a duplicated or misplaced row ends the test here and
        // isn't compared with the wrong curve.
        ASSERT_EQ(static_cast<int>(row.type), i);
        // Adds the row's index to any failure below, which would otherwise not tell which curve
        // broke.
        SCOPED_TRACE(i);
        EXPECT_EQ(Easing::Ease(row.type, 0.0f, 1.0f, 0.0f), 0.0f);
        EXPECT_NEAR(Easing::Ease(row.type, 0.0f, 1.0f, 0.25f), row.quarter, 1e-6f);
        EXPECT_NEAR(Easing::Ease(row.type, 0.0f, 1.0f, 0.5f), row.half, 1e-6f);
        EXPECT_EQ(Easing::Ease(row.type, 0.0f, 1.0f, 1.0f), 1.0f);
        // Another range scales and shifts the same curve.
        EXPECT_NEAR(Easing::Ease(row.type, -2.0f, 6.0f, 0.25f), -2.0f + 8.0f * row.quarter, 1e-5f);
        // The range is 8 long and magnifies rounding errors, hence a tolerance ten times wider
        // than above. QuadIn at 0.5 should give -2 + 8 * 0.25 = 0.
        EXPECT_NEAR(Easing::Ease(row.type, -2.0f, 6.0f, 0.5f), -2.0f + 8.0f * row.half, 1e-5f);
        // The ends are the given values exactly, even where from + (to - from) rounds away from to,
        // and before 0 and past 1 (the elastic and back curves overshoot only inside).
        for (const float t : {0.0f, -0.5f, -std::numeric_limits<float>::infinity()})
            EXPECT_EQ(Easing::Ease(row.type, 0.1f, 0.3f, t), 0.1f) << t;
        // Infinity passes too because the end is decided by comparison, before any arithmetic on
        // t.
        for (const float t : {1.0f, 1.5f, std::numeric_limits<float>::infinity()})
            EXPECT_EQ(Easing::Ease(row.type, 0.1f, 0.3f, t), 0.3f) << t;
    }
}

TEST(EasingTest, NamedCurvesAndBuildingBlocksAgreeWithEase) {
    EXPECT_FLOAT_EQ(Easing::QuadIn(0, 10, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(Easing::QuadOut(0, 10, 0.5f), 7.5f);
    // The first half runs a quad at doubled time over half the range: 5 * 0.5^2 = 1.25.
    EXPECT_FLOAT_EQ(Easing::QuadInOut(0, 10, 0.25f), 1.25f);
    EXPECT_FLOAT_EQ(Easing::Lerp(4, 8, 0.75f), 7.0f);
    // 0.3 is not a time in ROWS; the two routes to the same curve are compared with each other
    // instead.
    EXPECT_FLOAT_EQ(Easing::BounceOutIn(0, 1, 0.3f), Easing::Ease(EaseType::BounceOutIn, 0, 1, 0.3f));
    // The blocks over another length: a quad over d = 4 at t = 1 is (1/4)^2 of the way.
    EXPECT_FLOAT_EQ(Easing::In(Easing::Quad, 1, 10, 16, 4), 11.0f);
    // One unit before the end: 26 - 16 * (1/4)^2 = 25.
    EXPECT_FLOAT_EQ(Easing::Out(Easing::Quad, 3, 10, 16, 4), 25.0f);
    // Past the middle, so Out runs at time 2 * 3 - 4 = 2 from 4 to 8, and halfway there is 6.
    EXPECT_FLOAT_EQ(Easing::InOut(Easing::Linear, 3, 0, 8, 4), 6.0f);
    // In the first half, Out runs at time 2 from 0 to 4: 4 - 4 * (2/4)^2 = 3.
    EXPECT_FLOAT_EQ(Easing::OutIn(Easing::Quad, 1, 0, 8, 4), 3.0f);
}

TEST(EasingTest, ATypeOutsideTheEnumerationGivesZero) {
    // 41 is the first value past BounceOutIn and -1 lies just below Lerp. The range 3 to 7 keeps 0
    // apart from a curve's own result; Lerp, for one, would give 5.
    for (const int type : {41, 1000, -1})
        EXPECT_EQ(Easing::Ease(static_cast<EaseType>(type), 3.0f, 7.0f, 0.5f), 0.0f) << type;
}

TEST(EasingTest, BezierRunsFromCTowardBToA) {
    const engine::Vector2 a{10, 0}, b{5, 10}, c{0, 0};
    EXPECT_EQ(Easing::Bezier(0, a, b, c), c);
    EXPECT_EQ(Easing::Bezier(1, a, b, c), a);
    // Times outside 0..1 are clamped, so these two give the end points and don't run on past them.
    EXPECT_EQ(Easing::Bezier(-1, a, b, c), c);
    EXPECT_EQ(Easing::Bezier(2, a, b, c), a);
    EXPECT_EQ(Easing::Bezier(0.5f, a, b, c), (engine::Vector2{5, 5}));
    // At 0.25 the inner points are (1.25, 2.5) and (6.25, 7.5), and a quarter of the way between
    // them is (2.5, 3.75).
    EXPECT_EQ(Easing::Bezier(0.25f, a, b, c), (engine::Vector2{2.5f, 3.75f}));
}

}  // namespace
