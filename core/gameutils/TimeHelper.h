#pragma once
// Remaining-time texts of timers, and the whole-second change tests that decide when such a text
// must be redrawn.
#include <string>

class TimeHelper {
public:
    // A clock text in the form of the largest non-zero unit, after rounding to the millisecond;
    // fractions of a second are dropped: "07", "05:07", "02:05:07", "3:02:05:07". A negative span
    // is written as its size with a leading "-"; a value that is not a number or beyond the range
    // of a time span is logged and written as "00".
    static std::string FormatTime(double seconds);
    // At most `detailDepth` non-zero parts of "1d 2h 3m 4s", without the trailing blank; without
    // `showDays` the days are counted into the hours. Zero parts are skipped and do not count.
    // A negative span (every part below zero) gives an empty text.
    static std::string FormatTimeChars(double seconds, bool showDays, int detailDepth);
    // The whole-second parts (rounded down) differ.
    static bool IsSecondChanged(float oldValue, float newValue);
    // The values rounded down differ by 1 or more.
    static bool IsSecondChanged(double oldValue, double newValue);
};
