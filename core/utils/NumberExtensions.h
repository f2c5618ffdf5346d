#pragma once
// The short number format of counters, costs and amounts ("999", "1.5k", "2.5m", "2.1b", "1.0t"),
// with group separators and one decimal in the en-US style ("1,000", "1,000.0k").
#include <cstdint>
#include <string>

class NumberExtensions {
public:
    NumberExtensions() = delete;

    // 10^12 and 10^15 as single-precision values, the thresholds of "b" and "t".
    static constexpr double TRILLION = 999999995904.0;
    static constexpr double QUADRILLION = 999999986991104.0;

    // With `percentage`, values up to 1 are shown as value / 100 in percent ("0.5%").
    static std::string FormatString(double value, bool percentage);
    static std::string FormatString(int value, bool percentage);
    static std::string FormatString(int64_t value, bool percentage);
    static double Clamp(double value, double min, double max);

    // The number rounded to a whole (halves away from zero), with group separators.
    static std::string NoDecimals(double value);
    // The number with exactly one decimal (halves away from zero), with group separators.
    static std::string OneDecimal(double value);
    // The plain default text of a double: its shortest round-trip digits, in exponent form
    // ("1E+15") from 10^15 on and below 10^-5.
    static std::string DefaultText(double value);
};
