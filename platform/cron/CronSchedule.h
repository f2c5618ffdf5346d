#pragma once
// The occurrences of a five-field cron expression: each field is "*", a number, a range "a-b", a
// step "*/n" or "a-b/n", or a list of those separated by commas. Day of week runs 0-7 (0 and 7 are
// Sunday). When both the day of month and the day of week are restricted, a day matching either
// one matches, as cron has it. Times are minutes of the clock the caller gives (UTC for schedules).
#include <array>
#include <bitset>
#include <optional>

#include "platform/cron/CronExpression.h"
#include "platform/engine/DateTime.h"

namespace cron {

class CronSchedule {
public:
    // Throws CronFormatException for a field that is none of the forms above or out of its range.
    explicit CronSchedule(const CronExpression& expression);

    // The first whole minute strictly after `after` that the expression names, with the kind of
    // `after`; none when there is no such minute within 400 years (a day that never comes, such as
    // the 31st of February).
    std::optional<engine::DateTime> GetNextOccurrence(engine::DateTime after) const;

private:
    bool MatchesDay(const engine::DateTime& day) const;

    std::bitset<60> minutes_;
    std::bitset<24> hours_;
    std::bitset<32> daysOfMonth_;
    std::bitset<13> months_;
    std::bitset<7> daysOfWeek_;
    bool anyDayOfMonth_ = true;
    bool anyDayOfWeek_ = true;
};

}  // namespace cron
