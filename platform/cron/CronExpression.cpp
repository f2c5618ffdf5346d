/*
 * Splits a text at blanks into exactly five fields and throws otherwise; what the fields contain
 * is not checked, so "a b c d e" passes.
 */
#include "platform/cron/CronExpression.h"

#include <cstddef>

namespace cron {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::shared_ptr<CronExpression> CronExpression::Parse(std::string_view text) {
    auto expression = std::make_shared<CronExpression>();
    expression->text_ = std::string(text);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        // A sixth field stops the loop with i still at its start, so the check below finds text
        // left over and throws. Trailing blanks are skipped first and do no harm.
        if (count == expression->fields_.size()) break;
        expression->fields_[count++] = std::string(text.substr(i, end - i));
        i = end;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (count != expression->fields_.size() || i != text.size()) {
        throw CronFormatException("\"" + std::string(text) + "\" is not a cron expression of five fields");
    }
    return expression;
}

}  // namespace cron
