/*
 * Checks that parsing splits a text into five fields at blanks, keeps the original text unchanged,
 * and throws for another field count.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/cron/CronExpression.h"

namespace {

TEST(CronExpression, SplitsFiveFieldsAtAnyRunOfBlanks) {
    const auto expression = cron::CronExpression::Parse(" 0\t12  * *\r\n1-5 ");
    EXPECT_EQ(expression->text(), " 0\t12  * *\r\n1-5 ");
    EXPECT_EQ(expression->fields(), (std::array<std::string, 5>{"0", "12", "*", "*", "1-5"}));
}

TEST(CronExpression, RefusesAnyOtherNumberOfFields) {
    // These hold 0, 0, 4, 6 and 2 fields.
    for (const char* text : {"", "   ", "0 0 * *", "0 0 * * 1 2025", "every day"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(cron::CronExpression::Parse(text), cron::CronFormatException);
    }
}

}  // namespace
