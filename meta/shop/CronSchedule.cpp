/*
 * Finds the next time a cron schedule matches by turning each field into a set of bits and walking
 * a candidate time forward. The walk tests month, day, hour and minute in that order, and a miss
 * jumps to the start of the next such unit and tests again from the month down. For "0 9 * * 1"
 * asked on a Saturday at 10:15:30, the candidate goes from 10:16 to Sunday 00:00, Monday 00:00,
 * then hour by hour to 09:00.
 */
#include "meta/shop/CronSchedule.h"

#include <array>
#include <bitset>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace {

// Enough for 29 February across 2100, which is no leap year: a search begun in March 2096 still
// reaches 2104.
constexpr int SEARCH_YEARS = 8;

// The whole text must be a number; trailing characters such as in "5x" make it fail.
bool ReadInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The values of one field in [low, high] as bits; false when the field does not read.
bool ReadField(std::string_view field, int low, int high, std::bitset<64>& bits) {
    while (!field.empty()) {
        const std::size_t comma = field.find(',');
        std::string_view part = field.substr(0, comma);
        field = comma == std::string_view::npos ? std::string_view() : field.substr(comma + 1);
        int step = 1;
        if (const std::size_t slash = part.find('/'); slash != std::string_view::npos) {
            if (!ReadInt(part.substr(slash + 1), step) || step <= 0) return false;
            part = part.substr(0, slash);
        }
        int from = low, to = high;
        if (part != "*") {
            if (const std::size_t dash = part.find('-'); dash != std::string_view::npos) {
                if (!ReadInt(part.substr(0, dash), from) || !ReadInt(part.substr(dash + 1), to)) return false;
            } else {
                if (!ReadInt(part, from)) return false;
                // A single number with a step above 1 runs to the end of the field: "5/15" in
                // minutes gives 5, 20, 35 and 50, while plain "5" gives only 5.
                to = step > 1 ? high : from;
            }
        }
        // This check also keeps every index below within the bitset.
        if (from < low || to > high || from > to) return false;
        for (int v = from; v <= to; v += step) bits.set(static_cast<std::size_t>(v));
    }
    return true;
}

}  // namespace

std::optional<engine::DateTime> CronSchedule::GetNextOccurrence(const cron::CronExpression& expression,
                                                                engine::DateTime after) {
    const auto& fields = expression.fields();
    std::bitset<64> minutes, hours, days, months, weekdays;
    if (!ReadField(fields[0], 0, 59, minutes) || !ReadField(fields[1], 0, 23, hours) ||
        !ReadField(fields[2], 1, 31, days) || !ReadField(fields[3], 1, 12, months) ||
        !ReadField(fields[4], 0, 7, weekdays)) {
        engine::Log::Error("Cron expression cannot be read: " + expression.text());
        return std::nullopt;
    }
    // Sunday may be written as 7, but the weekday test below looks it up as 0, so "5-7" must set
    // bit 0 too.
    if (weekdays.test(7)) weekdays.set(0);
    const bool anyDay = fields[2] == "*";
    const bool anyWeekday = fields[4] == "*";

    using engine::DateTime;
    using engine::DateTimeKind;
    // The next whole minute.
    DateTime t(after.Ticks() - after.Ticks() % engine::TimeSpan::TicksPerMinute, DateTimeKind::Utc);
    // Added even when the time is already on a whole minute, so 10:15:00 gives 10:16 and a match
    // is never the given time itself.
    t = t.AddMinutes(1);
    const int lastYear = t.Year() + SEARCH_YEARS;
    while (t.Year() <= lastYear) {
        if (!months.test(static_cast<std::size_t>(t.Month()))) {
            // Going through the first of the month resets the time to midnight, so no earlier day
            // or hour of the new month is passed over.
            t = DateTime(t.Year(), t.Month(), 1, DateTimeKind::Utc).AddMonths(1);
            continue;
        }
        const bool dayMatch = days.test(static_cast<std::size_t>(t.Day()));
        const bool weekdayMatch = weekdays.test(static_cast<std::size_t>(t.GetDayOfWeek()));
        const bool dayOk = anyDay && anyWeekday ? true
                           : anyDay             ? weekdayMatch
                           : anyWeekday         ? dayMatch
                                                : dayMatch || weekdayMatch;
        if (!dayOk) {
            t = t.Date().AddDays(1);
            continue;
        }
        if (!hours.test(static_cast<std::size_t>(t.Hour()))) {
            // Cutting down to the hour first makes the minute search begin at 0 in the next hour.
            t = DateTime(t.Ticks() - t.Ticks() % engine::TimeSpan::TicksPerHour, DateTimeKind::Utc).AddHours(1);
            continue;
        }
        if (!minutes.test(static_cast<std::size_t>(t.Minute()))) {
            t = t.AddMinutes(1);
            continue;
        }
        return t;
    }
    return std::nullopt;
}
