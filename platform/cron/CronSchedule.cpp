/*
 * Turns the five text fields of a cron expression into bit sets, then finds occurrences by walking
 * the calendar against them. The constructor reads each field through Fill and Values, which throw
 * on malformed text before a schedule exists. GetNextOccurrence steps from day to day, asks
 * MatchesDay about each, and tries hours and minutes in ascending order, so the first hit is the
 * earliest.
 */
#include "platform/cron/CronSchedule.h"

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace cron {

namespace {

[[noreturn]] void Refuse(std::string_view field, const char* why) {
    throw CronFormatException("The cron field \"" + std::string(field) + "\" " + why);
}

// The whole text must be one decimal integer: empty text, trailing characters and a value too
// large for int are refused. The full field is passed along only for the message.
int Number(std::string_view text, std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) Refuse(field, "is not a number list");
    return value;
}

// The values a field names, within [low, high]; `any` tells whether it was "*" alone.
std::vector<bool> Values(std::string_view field, int low, int high, bool& any) {
    // Indexed by the value itself, so places below `low` exist but stay false.
    std::vector<bool> set(static_cast<std::size_t>(high + 1), false);
    any = field == "*";
    std::size_t start = 0;
    // With <= a trailing comma still yields an empty last part, so "1," is refused by Number.
    while (start <= field.size()) {
        const std::size_t comma = field.find(',', start);
        const std::string_view part = field.substr(start, comma == std::string_view::npos ? comma : comma - start);
        std::string_view range = part;
        int step = 1;
        if (const std::size_t slash = part.find('/'); slash != std::string_view::npos) {
            range = part.substr(0, slash);
            step = Number(part.substr(slash + 1), field);
            if (step <= 0) Refuse(field, "has a step below 1");
        }
        int from = low;
        int to = high;
        if (range != "*") {
            const std::size_t dash = range.find('-');
            from = Number(range.substr(0, dash), field);
            // A single number with a step above 1 runs to the top of the range: "5/20" in the
            // minutes field gives 5, 25 and 45.
            to = dash == std::string_view::npos ? (step > 1 ? high : from) : Number(range.substr(dash + 1), field);
        }
        // Must precede the loop below, which indexes the set without a check of its own.
        if (from < low || to > high || from > to) Refuse(field, "is out of its range");
        for (int v = from; v <= to; v += step) set[static_cast<std::size_t>(v)] = true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return set;
}

template <std::size_t N>
void Fill(std::bitset<N>& bits, std::string_view field, int low, int high, bool& any) {
    const std::vector<bool> set = Values(field, low, high, any);
    // The remainder changes a value only where `high` reaches N, as with weekday 7 in seven bits.
    for (int v = low; v <= high; ++v)
        if (set[static_cast<std::size_t>(v)]) bits.set(static_cast<std::size_t>(v % static_cast<int>(N)));
}

}  // namespace

CronSchedule::CronSchedule(const CronExpression& expression) {
    const auto& f = expression.fields();
    // Receives the flags nobody reads; only the two day fields need theirs, for MatchesDay.
    bool any = false;
    Fill(minutes_, f[0], 0, 59, any);
    Fill(hours_, f[1], 0, 23, any);
    Fill(daysOfMonth_, f[2], 1, 31, anyDayOfMonth_);
    Fill(months_, f[3], 1, 12, any);
    Fill(daysOfWeek_, f[4], 0, 7, anyDayOfWeek_);  // 7 folds onto 0, Sunday
}

bool CronSchedule::MatchesDay(const engine::DateTime& day) const {
    if (!months_.test(static_cast<std::size_t>(day.Month()))) return false;
    const bool dom = daysOfMonth_.test(static_cast<std::size_t>(day.Day()));
    const bool dow = daysOfWeek_.test(static_cast<std::size_t>(day.GetDayOfWeek()));
    // An unrestricted day field has all its bits set, so without these cases dom || dow would
    // match every day.
    if (anyDayOfMonth_ && anyDayOfWeek_) return true;
    if (anyDayOfMonth_) return dow;
    if (anyDayOfWeek_) return dom;
    return dom || dow;
}

std::optional<engine::DateTime> CronSchedule::GetNextOccurrence(engine::DateTime after) const {
    // 146,400 days, a little more than the 146,097 of a full 400-year Gregorian cycle, after which
    // dates and weekdays repeat.
    constexpr int SEARCH_DAYS = 400 * 366;
    const int64_t afterTicks = after.Ticks();
    // The search begins at midnight of the same day, as a later minute of it may match; the tick
    // comparison skips those already past.
    engine::DateTime day = after.Date();
    for (int d = 0; d <= SEARCH_DAYS; ++d) {
        if (MatchesDay(day)) {
            for (int h = 0; h < 24; ++h) {
                if (!hours_.test(static_cast<std::size_t>(h))) continue;
                for (int m = 0; m < 60; ++m) {
                    if (!minutes_.test(static_cast<std::size_t>(m))) continue;
                    const int64_t ticks =
                        day.Ticks() + h * engine::TimeSpan::TicksPerHour + m * engine::TimeSpan::TicksPerMinute;
                    if (ticks > afterTicks) return engine::DateTime(ticks, after.Kind());
                }
            }
        }
        // Stops on the last representable day, before adding a day would pass MaxTicks.
        if (day.Ticks() > engine::DateTime::MaxTicks - engine::TimeSpan::TicksPerDay) return std::nullopt;
        day = day.AddTicks(engine::TimeSpan::TicksPerDay);
    }
    return std::nullopt;
}

}  // namespace cron
