/*
 * Checks the composite formatter by comparing whole output strings. It covers a table of valid
 * formats, the variant that turns a written backslash and n into a line break, and malformed
 * formats, which have to come back unchanged with one logged error apiece.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Math.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/binding/CompositeFormat.h"

namespace {

enum class Grade {
    Low = 1,
    High = 7
};

struct Case {
    std::string format;
    // A placeholder's number is an index into this list, so "{1} of {0}" shows the second value
    // first. An empty BindingValue prints as nothing.
    std::vector<BindingValue> values;
    std::string text;
};

TEST(CompositeFormatTest, FillsPlaceholdersWithAlignmentAndNumberFormats) {
    const std::vector<Case> cases{
        {"{0}/{1}", {3, BindingValue()}, "3/"},
        {"{1} of {0}", {std::string("ten"), 2}, "2 of ten"},
        {"{{{0}}} }}{{", {5}, "{5} }{"},
        {"[{0,5}][{0,-5}][{ 0 , 2 }]", {42}, "[   42][42   ][42]"},
        {"{0}", {true}, "True"},
        {"{0} {1}", {0.1f, 2.5}, "0.1 2.5"},
        {"{0}", {1e20}, "1E+20"},
        {"{0}", {std::int64_t{1234567890123}}, "1234567890123"},
        {"{0}", {Grade::High}, "7"},
        {"{0:N2}", {std::string("text ignores formats")}, "text ignores formats"},
        {"{0:N0}|{1:N2}|{1:N}", {1234567, 1234.5}, "1,234,567|1,234.50|1,234.50"},
        {"{0:F1}|{0:F0}|{1:F3}", {2.25, -3}, "2.3|2|-3.000"},
        {"{0:F0}|{1:F0}", {0.5, -1.5}, "1|-2"},  // halves round away from zero
        {"{0:D3}|{1:D3}|{0:D}", {7, -7}, "007|-007|7"},
        {"{0:X}|{0:x4}|{1:X}", {255, -1}, "FF|00ff|FFFFFFFF"},
        {"{0:P0}|{0:P1}", {0.25, 0}, "25 %|25.0 %"},
        {"{0:E2}|{1:G3}", {12345.678, 12345.678}, "1.23E+004|1.23E+04"},
        {"{0:0.00}|{0:0.##}|{1:0.##}|{2:#,##0}|{3:00}", {3.14159, 2.5, 1234, 5}, "3.14|3.14|2.5|1,234|05"},
        {"{0:0%}|{1:+0;(0)}|{2:+0;(0)}|{1:#.0}", {0.5, -5, 5}, "50%|(5)|+5|-5.0"},
        {"{0:Lv 0}|{0:'#'0}|{0:x0}", {9}, "Lv 9|#9|9"},  // x0: hexadecimal, no padding
        {"{0:0.0}", {engine::Vector2{1, 2}}, "(1.00, 2.00)"},  // a type with its own text
    };
    for (const auto& c : cases) EXPECT_EQ(CompositeFormat::Format(c.format, c.values), c.text) << c.format;
}

TEST(CompositeFormatTest, LineBreaksAreWrittenAsBackslashN) {
    // Past the C++ escapes, the format ends in two backslashes and an n. The first backslash stays
    // and the second forms the break with the n, so doubling a backslash does not escape it.
    EXPECT_EQ(CompositeFormat::FormatWithLineBreaks("Level\\n{0}\\\\n", {3}), "Level\n3\\\n");
}

TEST(CompositeFormatTest, AMalformedFormatIsLoggedAndShownAsItStands) {
    // Created before the first Format call, since the errors are counted from its log.
    engine::testing::HeadlessEngine harness;
    const std::vector<std::string> formats{"{0", "{1}", "a}b", "{x}", "{0,}", "{0:D2}", "{0:Q}"};
    // With 1.5 as the sole value, {1} has nothing to show and D2 meets a number that is not an
    // integer.
    for (const auto& format : formats) EXPECT_EQ(CompositeFormat::Format(format, {1.5}), format);
    EXPECT_EQ(harness.log().Texts(engine::LogLevel::Error).size(), formats.size());
}

}  // namespace
