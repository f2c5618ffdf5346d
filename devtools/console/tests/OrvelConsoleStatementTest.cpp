// Cutting console lines into tokens, finding the token under the caret and replacing one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/console/OrvelConsoleStatement.h"

namespace {

using orvel_console::Statement;

// "text@start" of every token.
std::vector<std::string> Tokens(const Statement& statement) {
    // Uses the raw text, in which a quoted token keeps its quotes; Text() strips them.
    std::vector<std::string> out;
    for (const auto& token : statement.tokens) out.push_back(token.text + "@" + std::to_string(token.StartIndex()));
    return out;
}

// Starts are offsets into the untouched line. In the second case "generic" starts at 2 after two
// blanks, the quoted run fills 10 to 15, the tab is at 16, and "c" with its quotes starts at 17.
TEST(OrvelConsoleStatementTest, TokensAreQuotedRunsOrRunsOfNonBlanks) {
    const struct {
        const char* text;
        bool trailing;
        std::vector<std::string> tokens;
    } cases[] = {
        {"add_currency gold 100", false, {"add_currency@0", "gold@13", "100@18"}},
        {"  generic \"a  b\"\t\"c\" d ", false, {"generic@2", "\"a  b\"@10", "\"c\"@17", "d@21"}},
        {"say \"\" x\"y", false, {"say@0", "\"\"@4", "x\"y@7"}},  // an empty pair is no quoted run
        {"say \"open quote", false, {"say@0", "\"open@4", "quote@10"}},
        {"add_currency ", true, {"add_currency@0", "@13"}},
        {"add_currency ", false, {"add_currency@0"}},
        {"add_currency\t", true, {"add_currency@0"}},  // only a blank adds the trailing token
        {"   ", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Statement statement(c.text, c.trailing);
        EXPECT_EQ(Tokens(statement), c.tokens);
        // An empty trailing token is numbered like the others.
        for (int i = 0; i < statement.Length(); ++i) EXPECT_EQ(statement.Item(i).TokenIndex(), i);
    }

    const Statement quoted("generic \"Big news\" plain", false);
    EXPECT_EQ(quoted.Instruction(), "generic");
    ASSERT_EQ(quoted.Arguments().size(), 2u);
    EXPECT_EQ(quoted.Arguments()[0].Text(), "Big news");
    EXPECT_TRUE(quoted.Arguments()[0].IsDoubleQuoted());
    EXPECT_FALSE(quoted.Arguments()[1].IsDoubleQuoted());
    // A line without tokens gives an empty instruction instead of failing.
    EXPECT_EQ(Statement("", false).Instruction(), "");
}

TEST(OrvelConsoleStatementTest, TheTokenAtACaretAndReplacingOne) {
    const Statement typed("add_currency ", true);
    // The word fills offsets 0 to 11 and the blank is 12, so a caret at 13 stands on the empty
    // trailing token.
    ASSERT_NE(typed.GetTokenAt(13), nullptr);
    EXPECT_EQ(typed.GetTokenAt(13)->TokenIndex(), 1);
    EXPECT_EQ(typed.GetTokenAt(13)->text, "");
    EXPECT_EQ(typed.GetTokenAt(-4)->TokenIndex(), 0);
    EXPECT_EQ(typed.GetTokenAt(5)->TokenIndex(), 0);
    // Null means there are no tokens at all: an empty line gets no trailing token even when one is
    // asked for.
    EXPECT_EQ(Statement("", true).GetTokenAt(0), nullptr);
    EXPECT_EQ(Statement("a  b", false).GetTokenAt(2)->TokenIndex(), 1);  // between tokens: the last

    // A quoted token stays quoted, and a value containing a blank gains quotes so that it remains
    // one token. Replacing the last token adds a blank after it, ready for the next argument;
    // replacing one in the middle adds none.
    const struct {
        const char* text;
        int index;
        const char* value;
        const char* result;
    } replaced[] = {
        {"add_currency ", 1, "gold", "add_currency gold "},
        {"add_currency go 100", 1, "gold", "add_currency gold 100"},
        {"generic \"old\" x", 1, "new", "generic \"new\" x"},
        {"generic t x", 1, "two words", "generic \"two words\" x"},
        {"add_cu", 0, "add_currency", "add_currency "},
        {"help", 5, "cmdlist", "helpcmdlist "},  // no such token: appended as it stands
    };
    for (const auto& c : replaced) {
        SCOPED_TRACE(c.text);
        Statement statement(c.text, true);
        statement.ReplaceToken(c.index, c.value);
        EXPECT_EQ(statement.Text(), c.result);
    }
    Statement again("add_cu", true);
    again.ReplaceToken(0, "add_currency");
    // The added blank at offset 12 is what produces the second, empty token at 13.
    EXPECT_EQ(Tokens(again), (std::vector<std::string>{"add_currency@0", "@13"}));  // tokenized anew
}

}  // namespace
