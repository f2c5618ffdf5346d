/*
 * Turns numbers into short text in layers. The FormatString overloads pick a scale by thresholds,
 * divide, and let OneDecimal round the quotient and Grouped add the separators. The int and long
 * forms compare as integers up to 999 and go on as floats, sharing ShortFloat, while the double
 * form stays in double. Negative amounts get no suffix, since they fall below the first threshold.
 */
#include "core/utils/NumberExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace {

// Inserts a "," between every three digits of the integer part of a plain decimal text.
std::string Grouped(std::string text) {
    const std::size_t begin = (!text.empty() && text[0] == '-') ? 1 : 0;
    std::size_t end = text.find('.');
    if (end == std::string::npos) end = text.size();
    // Walks left from the point: "1234567.5" becomes "1234,567.5", then "1,234,567.5". Counting
    // from begin keeps "-123" from turning into "-,123".
    for (std::size_t i = end; i > begin + 3; i -= 3) text.insert(i - 3, 1, ',');
    return text;
}

std::string NonFinite(double value) {
    // NaN must go first: value < 0 is false for it, so it would read as infinity.
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-\u221e" : "\u221e";
}

std::string Percent(double fraction) { return NumberExtensions::OneDecimal(fraction * 100.0) + "%"; }

// The "k", "m" and "b" forms shared by the int and long forms, on the value as a float.
std::string ShortFloat(float f) {
    // Rounding comes after the choice of suffix, so 999999 gives "1,000.0k" and not "1.0m".
    if (f <= 999999.0f) return NumberExtensions::OneDecimal(f / 1000.0f) + "k";
    if (f < 1000000000.0f) return NumberExtensions::OneDecimal(f / 1000000.0f) + "m";
    return NumberExtensions::OneDecimal(f / 1000000000.0f) + "b";
}

}  // namespace

std::string NumberExtensions::NoDecimals(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Rounded beforehand because the formatter takes halves to even: 2.5 gives "3" here, "2"
    // without.
    return Grouped(fmt::format("{:.0f}", std::round(value)));
}

std::string NumberExtensions::OneDecimal(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return Grouped(fmt::format("{:.1f}", std::round(value * 10.0) / 10.0));
}

std::string NumberExtensions::DefaultText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent >= 15 || exponent < -5) {
        const std::string mantissa = scientific.substr(0, e);
        return fmt::format("{}E{}{:02}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    // Exponents from -5 to 14 need at most 17 digits, a sign, a point and a few zeros, so the
    // buffer suffices.
    const auto plain = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, plain.ptr);
}

std::string NumberExtensions::FormatString(double value, bool percentage) {
    if (value <= 1.0 && percentage) return Percent(value / 100.0);
    if (value < 1000.0) return NoDecimals(value);
    if (value < 1000000.0) return OneDecimal(value / 1000.0) + "k";
    if (value < 1000000000.0) return OneDecimal(value / 1000000.0) + "m";
    if (value < TRILLION) return OneDecimal(value / 1000000000.0) + "b";
    if (value < QUADRILLION) return OneDecimal(value / TRILLION) + "t";
    return DefaultText(value);
}

std::string NumberExtensions::FormatString(int value, bool percentage) {
    if (value <= 1 && percentage) return Percent(value / 100.0);
    if (value <= 999) return NoDecimals(value);
    return ShortFloat(static_cast<float>(value));
}

std::string NumberExtensions::FormatString(int64_t value, bool percentage) {
    if (value <= 1 && percentage) return Percent(static_cast<double>(value) / 100.0);
    // Grouped from the integer's own digits: -9007199254740993 stays exact, where a double would
    // round it.
    if (value <= 999) return Grouped(std::to_string(value));
    const float f = static_cast<float>(value);
    if (f < 1000000000.0f) return ShortFloat(f);
    // 1000000000000 becomes the float 999999995904, which is TRILLION itself, so it moves on to
    // "1.0t".
    if (f < static_cast<float>(TRILLION)) return OneDecimal(f / 1000000000.0f) + "b";
    if (f < static_cast<float>(QUADRILLION)) return OneDecimal(f / static_cast<float>(TRILLION)) + "t";
    return std::to_string(value);
}

double NumberExtensions::Clamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
