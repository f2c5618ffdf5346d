#pragma once
// A cron expression in the standard five-field form (minute, hour, day of month, month, day of
// week), split into its fields. Finding occurrences is the schedule code's work.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cron/CronErrors.h"

namespace cron {

class CronExpression {
public:
    // Throws CronFormatException unless `text` has exactly five fields separated by blanks.
    static std::shared_ptr<CronExpression> Parse(std::string_view text);

    const std::string& text() const { return text_; }
    const std::array<std::string, 5>& fields() const { return fields_; }

private:
    std::string text_;
    std::array<std::string, 5> fields_;
};

}  // namespace cron
