// DateTime, TimeSpan and the wall clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/testing/HeadlessEngine.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DateTimeOutOfRangeException;
using engine::LocalTimeZone;
using engine::TimeSpan;

// A harness with the local zone fixed at `offset`.
engine::testing::HeadlessOptions InZone(TimeSpan offset) { return {.localOffset = offset}; }

TEST(DateTimeTest, IsoTextRoundTripsTicksAndKind) {
    // The Local row expects +01:00 in its text, so the zone is fixed before anything is formatted.
    engine::testing::HeadlessEngine harness(InZone(TimeSpan(1, 0, 0)));
    struct Case {
        DateTime value;
        const char* text;
    };
    // A tick is 100 ns, so the fraction has seven digits: 1234567 ticks print as .1234567 and 999
    // ms as .9990000. The suffix carries the kind: Z for Utc, the offset for Local, nothing for
    // Unspecified.
    const std::vector<Case> cases = {
        {DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Utc).AddTicks(1234567), "2026-01-02T03:04:05.1234567Z"},
        {DateTime(2026, 1, 2, 3, 4, 5, DateTimeKind::Local), "2026-01-02T03:04:05.0000000+01:00"},
        {DateTime(2024, 2, 29, 23, 59, 59, 999), "2024-02-29T23:59:59.9990000"},
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue().WithKind(DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        // The expected literal is parsed, not the string just written, so reader and writer are
        // checked apart. Kind needs its own check because == ignores it, as later comparisons of
        // Utc with unspecified values rely on.
        const DateTime back = DateTime::Parse(c.text);
        EXPECT_EQ(back.Ticks(), c.value.Ticks());
        EXPECT_EQ(back.Kind(), c.value.Kind());
    }

    // An offset other than the local one names the same instant, read back as local time.
    const DateTime fromOtherZone = DateTime::Parse("2026-01-02T03:04:05-05:30");
    EXPECT_EQ(fromOtherZone.Kind(), DateTimeKind::Local);
    // 03:04:05 at -05:30 is 08:34:05 UTC, which the fixed +01:00 zone shows as 09:34:05.
    EXPECT_EQ(fromOtherZone.ToUniversalTime(), DateTime(2026, 1, 2, 8, 34, 5));
    EXPECT_EQ(fromOtherZone.ToString(), "2026-01-02 09:34:05");
    // Shorter forms are read too.
    EXPECT_EQ(DateTime::Parse("2026-01-02 03:04").Ticks(), DateTime(2026, 1, 2, 3, 4, 0).Ticks());
    // Fraction digits count from the left, so .5 is 500 ms, not 5 ticks.
    EXPECT_EQ(DateTime::Parse("2026-01-02T03:04:05.5Z").Millisecond(), 500);
}

TEST(DateTimeTest, MalformedTextIsRefused) {
    // The rows include a one-digit month, a day missing from that year, an eighth fraction digit
    // and trailing text. The last one is well formed, but its offset puts the instant an hour
    // before the smallest DateTime.
    for (const char* text : {"", "garbage", "2026-1-02T00:00:00Z", "2026-13-01T00:00:00Z", "2023-02-29T00:00:00",
                             "2026-01-01T24:00:00Z", "2026-01-01T00:00:00.12345678Z", "2026-01-01T00:00:00+15:00",
                             "2026-01-01T00:00:00Zjunk", "0000-01-01T00:00:00Z", "0001-01-01T00:00:00+01:00"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::TryParse(text).has_value());
        EXPECT_THROW(DateTime::Parse(text), engine::DateTimeFormatException);
    }
}

TEST(DateTimeTest, CalendarComponentsAndArithmetic) {
    const DateTime d(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 45);
    EXPECT_EQ(d.Second(), 30);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(d.GetDayOfWeek(), engine::DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2026, 1, 1).GetDayOfWeek(), engine::DayOfWeek::Thursday);
    EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(d.ToString(), "2024-02-29 13:45:30");

    // Month and year steps clamp the day; the kind is kept.
    EXPECT_EQ(d.AddYears(1).Date(), DateTime(2025, 2, 28));
    // Clamping goes to the last day of the target month, so January 31 becomes February 28.
    // Thirteen months back from March 2026 is February 2025, where day 31 becomes 28 again.
    EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1), DateTime(2026, 2, 28));
    EXPECT_EQ(DateTime(2026, 3, 31).AddMonths(-13), DateTime(2025, 2, 28));
    EXPECT_EQ(d.AddDays(1).Kind(), DateTimeKind::Utc);

    const DateTime later = d + TimeSpan(1, 2, 3, 4, 5);
    EXPECT_EQ((later - d).Ticks(), TimeSpan(1, 2, 3, 4, 5).Ticks());
    // The parts are days, hours, minutes, seconds and milliseconds: 86400 + 7200 + 180 + 4 +
    // 0.005.
    EXPECT_DOUBLE_EQ((later - d).TotalSeconds(), 93784.005);
    EXPECT_EQ(d - later, -(later - d));
    EXPECT_LT(d, later);
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    // This instant is -0.5 s from the epoch; the result rounds down to -1, where truncation toward
    // zero would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).AddMilliseconds(500).ToUnixSeconds(), -1);

    // 90061.5 s is 86400 + 3600 + 60 + 1 + 0.5, so each component from days to seconds is one
    // unit. Every component carries the sign, while the text has a single leading minus.
    const TimeSpan negative = TimeSpan::FromSeconds(-90061.5);
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -1);
    EXPECT_EQ(negative.Milliseconds(), -500);
    EXPECT_EQ(negative.ToString(), "-1.01:01:01.5000000");
    // Zero days and a zero fraction are left out of the text.
    EXPECT_EQ(TimeSpan::FromMinutes(90).ToString(), "01:30:00");
}

TEST(DateTimeTest, LeavingTheRangeThrows) {
    // The operations are lambdas so that none runs while the table is built; each throws inside
    // the loop's EXPECT_THROW. A single integer argument means ticks. The span parts row overflows
    // because 2147483647 days of 864000000000 ticks is about 1.9e21, more than 64 bits can hold.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"max + 1 tick", [] { (void)DateTime::MaxValue().AddTicks(1); }},
        {"min - 1 tick", [] { (void)(DateTime::MinValue() - TimeSpan(1)); }},
        {"add years past 9999", [] { (void)DateTime(9999, 6, 1).AddYears(1); }},
        {"add months before year 1", [] { (void)DateTime(1, 1, 31).AddMonths(-1); }},
        {"huge months", [] { (void)DateTime(2026, 1, 1).AddMonths(std::numeric_limits<int>::max()); }},
        {"huge days", [] { (void)DateTime(2026, 1, 1).AddDays(1e300); }},
        {"NaN seconds", [] { (void)TimeSpan::FromSeconds(std::nan("")); }},
        {"infinite seconds", [] { (void)TimeSpan::FromSeconds(INFINITY); }},
        {"negating the smallest span", [] { (void)-TimeSpan::MinValue(); }},
        {"span overflow", [] { (void)(TimeSpan::MaxValue() + TimeSpan(1)); }},
        {"span parts overflow", [] { (void)TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0); }},
        {"ticks out of range", [] { (void)DateTime(-1); }},
        {"year 0", [] { (void)DateTime(0, 1, 1); }},
        {"year 10000", [] { (void)DateTime(10000, 1, 1); }},
        {"February 29 of a common year", [] { (void)DateTime(2023, 2, 29); }},
        {"hour 24", [] { (void)DateTime(2026, 1, 1, 24, 0, 0); }},
        {"unix seconds far away", [] { (void)DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()); }},
    };
    for (const auto& [name, op] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(op(), DateTimeOutOfRangeException);
    }
}

TEST(DateTimeTest, ZoneConversionsAndTheClock) {
    engine::testing::HeadlessEngine harness(InZone(TimeSpan(2, 0, 0)));
    // 22:30 plus the two-hour offset crosses midnight, so the date must change along with the
    // hour.
    const DateTime utc(2026, 6, 1, 22, 30, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString(), "2026-06-02 00:30:00");
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    // Unspecified counts as local on the way to UTC and as UTC on the way to local.
    EXPECT_EQ(DateTime(2026, 6, 1, 2, 0, 0).ToUniversalTime(), DateTime(2026, 6, 1));
    EXPECT_EQ(DateTime(2026, 6, 1).ToLocalTime(), DateTime(2026, 6, 1, 2, 0, 0));
    // The extremes clamp instead of leaving the range (a "never" default converts safely).
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    // Two hours past the maximum would leave the range, so the result stays at the bound.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());

    engine::Clock::SetFixed(utc);
    EXPECT_EQ(engine::Clock::UtcNow(), utc);
    EXPECT_EQ(engine::Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(engine::Clock::Now().ToIsoString(), "2026-06-02T00:30:00.0000000+02:00");
    engine::Clock::Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(engine::Clock::UtcNow(), utc.AddSeconds(90));
    engine::Clock::SetFixed(DateTime(2026, 6, 2, 12, 0, 0, DateTimeKind::Local));  // local input is converted
    EXPECT_EQ(engine::Clock::UtcNow(), DateTime(2026, 6, 2, 10, 0, 0));
    // From here the reading comes from the real clock, so only a loose lower bound can hold.
    engine::Clock::UseSystemClock();
    EXPECT_GT(engine::Clock::UtcNow().Year(), 2020);
}

}  // namespace
