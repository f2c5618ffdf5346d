#pragma once
// The errors of the cron-expression parser.
#include <stdexcept>

namespace cron {

// A text that is not a cron expression of five fields.
class CronFormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace cron
