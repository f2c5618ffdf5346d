/*
 * Formats time spans as texts and detects when a timer's whole second has changed. Both formatters
 * go through SplitSpan, which rejects unusable values and breaks the rest into days, hours,
 * minutes and seconds plus a sign, so they share the same rounding.
 */
#include "core/gameutils/TimeHelper.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "core/logging/Dbg.h"

namespace {

struct TimeParts {
    bool negative = false;
    int64_t days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// The largest span, in seconds, whose milliseconds fit a 64-bit count.
constexpr double MAX_SPAN_SECONDS = 9.2e15;

// The parts of the span's size, rounded to the millisecond (halves away from zero).
bool SplitSpan(double seconds, TimeParts& parts) {
    if (!std::isfinite(seconds) || std::fabs(seconds) > MAX_SPAN_SECONDS) return false;
    // Rounding first keeps floating-point noise from costing a second: 59.9996 becomes 60000 ms
    // and shows as "01:00", not "59".
    const int64_t signedMillis = std::llround(seconds * 1000.0);
    // The sign comes from the rounded count, so -0.0004 becomes plain zero without a "-".
    parts.negative = signedMillis < 0;
    const int64_t wholeSeconds = (signedMillis < 0 ? -signedMillis : signedMillis) / 1000;
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds: 93784 / 3600 is 26, and 26
    // % 24 leaves 2.
    parts.days = wholeSeconds / 86400;
    parts.hours = static_cast<int>(wholeSeconds / 3600 % 24);
    parts.minutes = static_cast<int>(wholeSeconds / 60 % 60);
    parts.seconds = static_cast<int>(wholeSeconds % 60);
    return true;
}

}  // namespace

std::string TimeHelper::FormatTime(double seconds) {
    TimeParts t;
    if (!SplitSpan(seconds, t)) {
        Dbg::LogError<TimeHelper>(fmt::format("FormatTime: {} seconds is not a time span", seconds));
        return "00";
    }
    std::string text = t.negative ? "-" : "";
    if (t.days > 0)
        text += fmt::format("{}:{:02}:{:02}:{:02}", t.days, t.hours, t.minutes, t.seconds);
    else if (t.hours > 0)
        text += fmt::format("{:02}:{:02}:{:02}", t.hours, t.minutes, t.seconds);
    else if (t.minutes > 0)
        text += fmt::format("{:02}:{:02}", t.minutes, t.seconds);
    else
        text += fmt::format("{:02}", t.seconds);
    return text;
}

std::string TimeHelper::FormatTimeChars(double seconds, bool showDays, int detailDepth) {
    TimeParts t;
    if (!SplitSpan(seconds, t)) {
        Dbg::LogError<TimeHelper>(fmt::format("FormatTimeChars: {} seconds is not a time span", seconds));
        return {};
    }
    if (t.negative) return {};
    // Counts down with each part written. For 93784 seconds a depth of 2 gives "1d 2h" with days
    // and "26h 3m" without.
    int remaining = detailDepth;
    std::string text;
    auto write = [&](int64_t value, char unit) {
        text += fmt::format("{}{} ", value, unit);
        --remaining;
    };
    if (showDays) {
        if (remaining > 0 && t.days > 0) write(t.days, 'd');
        if (remaining > 0 && t.hours > 0) write(t.hours, 'h');
    } else if (remaining > 0 && (t.days > 0 || t.hours > 0)) {
        write(t.days * 24 + t.hours, 'h');
    }
    if (remaining > 0 && t.minutes > 0) write(t.minutes, 'm');
    if (remaining > 0 && t.seconds > 0) write(t.seconds, 's');
    // Each part ends in a blank. The text is empty for a span under one second or a depth of zero,
    // and pop_back must not run then.
    if (!text.empty()) text.pop_back();
    return text;
}

// Rounding down keeps the step across zero visible: -0.5 to 0.5 goes from -1 to 0, where
// truncation would give 0 twice.
bool TimeHelper::IsSecondChanged(float oldValue, float newValue) {
    return std::floor(oldValue) != std::floor(newValue);
}

// A NaN makes the difference NaN, which fails the test and counts as unchanged; the float overload
// reports it as changed.
bool TimeHelper::IsSecondChanged(double oldValue, double newValue) {
    return std::fabs(std::floor(newValue) - std::floor(oldValue)) >= 1.0;
}
