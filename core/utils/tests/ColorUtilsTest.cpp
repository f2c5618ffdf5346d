/*
 * Checks both directions of the colour conversion against known texts, the refusal of malformed
 * ones, and that a colour keeps its channels through text and back.
 */
#include <gtest/gtest.h>

#include "core/utils/ColorUtils.h"

namespace {

TEST(ColorUtilsTest, HexToColor) {
    struct Case {
        const char* hex;
        engine::Color expected;
    };
    const Case cases[] = {
        {"FF000080", {1.0f, 0.0f, 0.0f, 128 / 255.0f}},
        {"00FF00", {0.0f, 1.0f, 0.0f, 1.0f}},
        {"336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}},
        {"abcdef", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1.0f}},
        {"0000FF7", {0.0f, 0.0f, 1.0f, 1.0f}},  // seven characters: no alpha byte
        {"0000FF00", {0.0f, 0.0f, 1.0f, 0.0f}},  // eight: alpha read
        {"0000FF001", {0.0f, 0.0f, 1.0f, 1.0f}},  // nine: alpha only at exactly eight
    };
    for (const auto& c : cases) EXPECT_EQ(ColorUtils::HexToColor(c.hex), c.expected) << c.hex;
}

TEST(ColorUtilsTest, HexToColorRefusesTextThatIsNotAColour) {
    // Three texts are shorter than six characters; "#FFFFF" has six, so its "#" must be what
    // fails, and "0000FFZZ" has eight, so its alpha digits are read.
    for (const char* hex : {"", "FFFFF", "#FF0000", "GG0000", "00FF0", "0000FFZZ", "#FFFFF"})
        EXPECT_THROW(ColorUtils::HexToColor(hex), ColorFormatException) << hex;
}

TEST(ColorUtilsTest, ColorToHex) {
    EXPECT_EQ(ColorUtils::ColorToHex({255, 128, 0, 255}), "FF8000FF");
    // 10 and 1 each need a leading zero, as "0A" and "01".
    EXPECT_EQ(ColorUtils::ColorToHex({0, 10, 171, 1}), "000AAB01");
    // The round trip through text keeps the channels.
    EXPECT_EQ(ColorUtils::HexToColor(ColorUtils::ColorToHex({18, 52, 86, 120})),
              (engine::Color{18 / 255.0f, 52 / 255.0f, 86 / 255.0f, 120 / 255.0f}));
}

}  // namespace
