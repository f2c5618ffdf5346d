#pragma once
// The project's date-time: 100-ns ticks since 0001-01-01 00:00:00, years 1 to 9999, with a kind
// (Utc, Local or Unspecified). A TimeSpan is a signed count of ticks. Every operation that would
// leave the range throws DateTimeOutOfRangeException, so no arithmetic overflows.
//
// Text forms:
//   ToIsoString():  "2026-01-02T03:04:05.1234567Z" (Utc), "...+01:00" (Local, the zone's offset at
//                   that time), "2026-01-02T03:04:05.1234567" (Unspecified). Parse() reads it back
//                   with the same kind and ticks.
//   ToString():     "yyyy-MM-dd HH:mm:ss" (whole seconds, no zone).
//
// Local time uses the machine's time zone, or a fixed offset set with LocalTimeZone (tests).
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/EngineErrors.h"

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // hours:minutes:seconds, and days.hours:minutes:seconds(.milliseconds); may be negative parts.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick; NaN, infinities and values out of range throw.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole components (truncated toward zero, sign of the span).
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan operator+(TimeSpan o) const;
    TimeSpan operator-(TimeSpan o) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan o) { return *this = *this + o; }
    TimeSpan& operator-=(TimeSpan o) { return *this = *this - o; }
    TimeSpan Duration() const;  // absolute value
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind {
    Unspecified,
    Utc,
    Local
};
enum class DayOfWeek {
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, Unspecified.
    constexpr DateTime() = default;
    // Throws when ticks is outside [0, MaxTicks].
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws when any component is out of its range (month 1-12, day within the month, ...).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // throws for a month outside 1-12

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    // Whole seconds since 1970-01-01 of this value's clock reading (kind is not converted).
    int64_t ToUnixSeconds() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    // Calendar months and years; the day is clamped to the length of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan s) { return *this = Add(s); }
    DateTime& operator-=(TimeSpan s) { return *this = *this - s; }

    // Compare the clock readings only; the kind takes no part.
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    // Utc stays; Local and Unspecified are taken as local time. Clamped to Min/MaxValue.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are taken as UTC. Clamped to Min/MaxValue.
    DateTime ToLocalTime() const;
    // Same ticks, another kind.
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    std::string ToIsoString() const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    // Reads "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm[:ss[.f…]]" (a blank may stand for the T), 1 to 7
    // fractional digits, then nothing (Unspecified), "Z" (Utc) or "+hh:mm"/"-hh:mm"/"+hhmm"
    // (converted to local time, kind Local). Parse throws DateTimeFormatException; TryParse
    // yields none.
    static DateTime Parse(std::string_view text);
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The local time zone used by ToLocalTime/ToUniversalTime and Clock::Now.
class LocalTimeZone {
public:
    // Offset of local time from UTC at the given UTC instant (the machine's zone, with its
    // daylight-saving rules, unless a fixed offset is set).
    static TimeSpan UtcOffset(DateTime utc);
    static void SetFixedOffset(TimeSpan offset);
    static void UseSystemZone();
    static bool hasFixedOffset();
};

}  // namespace engine
