#pragma once
// The occurrences of a five-field cron schedule (minute, hour, day of month, month, day of week)
// in UTC: each field is "*", a number, a range "a-b", a step "*/n" or "a-b/n", or a list of these
// separated by ","; day of week 0 or 7 is Sunday. When both day fields are restricted, a day
// matching either one matches, as cron has it.
#include <optional>

#include "platform/cron/CronExpression.h"
#include "platform/engine/DateTime.h"

class CronSchedule {
public:
    CronSchedule() = delete;

    // The first whole minute strictly after `after` that the schedule matches, searched over the
    // next eight years; none when there is none or a field does not read (logged as an error).
    static std::optional<engine::DateTime> GetNextOccurrence(const cron::CronExpression& expression,
                                                             engine::DateTime after);
};
