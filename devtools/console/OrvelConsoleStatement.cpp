/*
 * Cuts a console line into tokens and keeps them in step with the text: the constructor, Text and
 * ReplaceToken each end in RefreshTokens, which rebuilds the whole list. Each token carries its
 * byte offset, so a caret position leads to a token and a token back to the span it covers. A
 * pointer from GetTokenAt points into that list and dies with the next rebuild.
 */
#include "devtools/console/OrvelConsoleStatement.h"

#include <utility>

namespace orvel_console {

namespace {
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

// Strips whole runs of quotes at both ends, not one pair. A token of nothing but quotes gives an
// empty text, as the second loop stops at begin.
std::string Token::Text() const {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == '"') ++begin;
    while (end > begin && text[end - 1] == '"') --end;
    return text.substr(begin, end - begin);
}

bool Token::IsDoubleQuoted() const { return !text.empty() && (text.front() == '"' || text.back() == '"'); }

Statement::Statement(std::string text, bool addToken) : addTokenIfHasSpaceAtTheEnd(addToken), text_(std::move(text)) {
    RefreshTokens();
}

void Statement::Text(std::string text) {
    text_ = std::move(text);
    RefreshTokens();
}

std::string Statement::Instruction() const { return tokens.empty() ? std::string() : tokens.front().Text(); }

std::vector<Token> Statement::Arguments() const {
    if (tokens.size() < 2) return {};
    return std::vector<Token>(tokens.begin() + 1, tokens.end());
}

const Token* Statement::GetTokenAt(int charIndex) const {
    if (tokens.empty()) return nullptr;
    if (charIndex <= 0) return &tokens.front();
    for (const Token& token : tokens)
        if (token.StartIndex() <= charIndex && charIndex < token.StartIndex() + token.Length()) return &token;
    // A position on a blank also ends here: in "set x y", index 3 gives y, not a neighbour.
    return &tokens.back();
}

void Statement::ReplaceToken(int index, std::string newValue) {
    if (index >= 0 && index < Length()) {
        const Token& old = tokens[static_cast<std::size_t>(index)];
        if (old.IsDoubleQuoted() || newValue.find(' ') != std::string::npos) newValue = '"' + newValue + '"';
        if (index == Length() - 1) newValue += ' ';
        const auto start = static_cast<std::size_t>(old.StartIndex());
        // The span comes from the old token, so the text must change before the tokens are
        // rebuilt.
        text_.replace(start, static_cast<std::size_t>(old.Length()), newValue);
    } else {
        text_ += newValue;
        text_ += ' ';
    }
    RefreshTokens();
}

// Left to right, the first of: a double quote, at least one character other than a double quote,
// and the closing double quote; else a run of non-blank characters.
void Statement::RefreshTokens() {
    tokens.clear();
    const std::size_t n = text_.size();
    std::size_t i = 0;
    while (i < n) {
        if (Blank(text_[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        if (text_[i] == '"') {
            const std::size_t close = text_.find('"', i + 1);
            // A quote without a partner, or two with nothing between, is read as a plain run: say
            // "a b" has two tokens, say "a b without the last quote has three.
            if (close != std::string::npos && close > i + 1) end = close + 1;
        }
        if (end == i)
            while (end < n && !Blank(text_[end])) ++end;
        // Length() is still the count before this token, which makes it the new token's index.
        tokens.emplace_back(text_.substr(i, end - i), static_cast<int>(i), Length());
        i = end;
    }
    if (addTokenIfHasSpaceAtTheEnd && !text_.empty() && text_.back() == ' ')
        tokens.emplace_back(std::string(), static_cast<int>(n), Length());
}

}  // namespace orvel_console
