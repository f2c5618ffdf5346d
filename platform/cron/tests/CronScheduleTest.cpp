/*
 * Runs cron texts through parsing and schedule construction, then compares the next occurrence
 * with a known date, or expects none or an exception. The dates are fixed UTC values, so results
 * do not depend on the clock or time zone of the machine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cron/CronSchedule.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The schedule is a temporary; the returned time is a value and outlives it.
std::optional<DateTime> Next(const char* text, DateTime after) {
    return cron::CronSchedule(*cron::CronExpression::Parse(text)).GetNextOccurrence(after);
}

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) { return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc); }

// In the "5/20 9-10" case the minutes are 5, 25 and 45; 9:45 itself is not strictly after, so the
// search moves on to 10:05.
TEST(CronSchedule, FindsTheFirstMinuteStrictlyAfter) {
    const struct {
        const char* text;
        DateTime after;
        DateTime next;
    } cases[] = {
        {"0 0 * * *", Utc(2026, 3, 14, 13, 45), Utc(2026, 3, 15, 0, 0)},
        {"0 0 * * *", Utc(2026, 3, 15, 0, 0), Utc(2026, 3, 16, 0, 0)},  // strictly after
        {"0 0 * * *", Utc(2026, 12, 31, 23, 59, 59), Utc(2027, 1, 1, 0, 0)},
        {"*/15 * * * *", Utc(2026, 3, 14, 13, 45, 1), Utc(2026, 3, 14, 14, 0)},
        {"5/20 9-10 * * *", Utc(2026, 3, 14, 9, 45), Utc(2026, 3, 14, 10, 5)},
        {"30 6 * * 1", Utc(2026, 3, 14, 0, 0), Utc(2026, 3, 16, 6, 30)},  // Saturday to Monday
        {"0 0 * * 7", Utc(2026, 3, 14, 0, 0), Utc(2026, 3, 15, 0, 0)},  // 7 is Sunday
        {"0 12 1,15 * *", Utc(2026, 3, 2, 0, 0), Utc(2026, 3, 15, 12, 0)},
        {"0 0 13 * 5", Utc(2026, 3, 1, 0, 0), Utc(2026, 3, 6, 0, 0)},  // the 13th or a Friday
        {"0 0 29 2 *", Utc(2026, 3, 1, 0, 0), Utc(2028, 2, 29, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " after " + c.after.ToIsoString());
        const std::optional<DateTime> next = Next(c.text, c.after);
        // Ends the test here when there is no value, since the next line dereferences it.
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->ToIsoString(), c.next.ToIsoString());
    }
}

// The refused texts all have five fields, so it is the content of a field that is at fault: values
// just outside a range, a letter, a zero step, a reversed range and an empty list part.
TEST(CronSchedule, ADayThatNeverComesHasNoOccurrenceAndBadFieldsAreRefused) {
    EXPECT_FALSE(Next("0 0 31 2 *", Utc(2026, 1, 1, 0, 0)).has_value());
    for (const char* text : {"60 0 * * *", "0 24 * * *", "0 0 0 * *", "0 0 * 13 *", "0 0 * * 8", "a 0 * * *",
                             "*/0 * * * *", "5-1 * * * *", "1,,2 * * * *"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(cron::CronSchedule(*cron::CronExpression::Parse(text)), cron::CronFormatException);
    }
}

}  // namespace
