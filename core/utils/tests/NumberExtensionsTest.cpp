// The short number format at each of its thresholds, in its three forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/utils/NumberExtensions.h"

namespace {

// The suffix is chosen from the unrounded value, so a number just under a threshold rounds up
// inside the lower form: 999.6 shows "1,000" without a suffix and 999999.0 shows "1,000.0k". The
// suffixes end at 999999986991104, which is 1e15 rounded to single precision; from there the bare
// number is printed.
TEST(NumberExtensionsTest, DoubleFormAtEachThreshold) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-5.0, "-5"},
        {-1500.0, "-1,500"},
        {999.4, "999"},
        {999.6, "1,000"},
        {1000.0, "1.0k"},
        {1500.0, "1.5k"},
        {999999.0, "1,000.0k"},
        {1e6, "1.0m"},
        {2500000.0, "2.5m"},
        {999999999.0, "1,000.0m"},
        {1e9, "1.0b"},
        {2.5e9, "2.5b"},
        {999999995903.0, "1,000.0b"},
        {1e12, "1.0t"},
        {5e14, "500.0t"},
        {999999986991103.0, "1,000.0t"},
        {999999986991104.0, "999999986991104"},
        {1e15, "1E+15"},
        {1.5e16, "1.5E+16"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberExtensions::FormatString(c.value, false), c.text) << c.value;
}

// Single precision moves some values over a threshold: 999999999 becomes 1e9 and shows "1.0b",
// where the double form gives "1,000.0m". 999999 is exact in single precision and stays
// "1,000.0k".
TEST(NumberExtensionsTest, IntAndLongFormsCountInSinglePrecision) {
    const struct {
        int value;
        const char* text;
    } ints[] = {{0, "0"},
                {-2000, "-2,000"},
                {999, "999"},
                {1000, "1.0k"},
                {999999, "1,000.0k"},
                {1000000, "1.0m"},
                {999999999, "1.0b"},
                {std::numeric_limits<int>::max(), "2.1b"}};
    for (const auto& c : ints) EXPECT_EQ(NumberExtensions::FormatString(c.value, false), c.text) << c.value;

    // The largest int64_t lies past the suffixes and must keep every digit, so it cannot be
    // printed from its single-precision value.
    const struct {
        int64_t value;
        const char* text;
    } longs[] = {
        {999, "999"},         {1500, "1.5k"},          {2500000, "2.5m"},
        {3000000000, "3.0b"}, {1000000000000, "1.0t"}, {std::numeric_limits<int64_t>::max(), "9223372036854775807"}};
    for (const auto& c : longs) EXPECT_EQ(NumberExtensions::FormatString(c.value, false), c.text) << c.value;
}

// The flag adds a percent sign without multiplying by 100, so 0.5 gives "0.5%". There is no lower
// bound: -50 is also formatted this way.
TEST(NumberExtensionsTest, PercentagesUpToOneAndClamp) {
    EXPECT_EQ(NumberExtensions::FormatString(0.5, true), "0.5%");
    EXPECT_EQ(NumberExtensions::FormatString(1.0, true), "1.0%");
    EXPECT_EQ(NumberExtensions::FormatString(1.5, true), "2");  // above 1: the plain rules
    EXPECT_EQ(NumberExtensions::FormatString(1, true), "1.0%");
    EXPECT_EQ(NumberExtensions::FormatString(-50, true), "-50.0%");
    // The braces pick the 64-bit overload; a bare 1 would test the int one again.
    EXPECT_EQ(NumberExtensions::FormatString(int64_t{1}, true), "1.0%");

    EXPECT_EQ(NumberExtensions::Clamp(-1.0, 0.0, 2.0), 0.0);
    EXPECT_EQ(NumberExtensions::Clamp(3.0, 0.0, 2.0), 2.0);
    EXPECT_EQ(NumberExtensions::Clamp(1.5, 0.0, 2.0), 1.5);
}

}  // namespace
