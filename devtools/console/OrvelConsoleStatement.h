#pragma once
// A line of console input cut into tokens: a double-quoted run with at least one character inside,
// or a run of non-blank characters. Positions are byte offsets into the line.
#include <string>
#include <utility>
#include <vector>

namespace orvel_console {

class Token {
public:
    Token(std::string typed, int startIndex, int tokenIndex)
        : text(std::move(typed)), startIndex_(startIndex), tokenIndex_(tokenIndex) {}

    std::string text;  // as typed, quotes included

    int StartIndex() const { return startIndex_; }
    int Length() const { return static_cast<int>(text.size()); }
    int TokenIndex() const { return tokenIndex_; }
    // The text without the double quotes at its two ends.
    std::string Text() const;
    // True when the typed text starts or ends with a double quote.
    bool IsDoubleQuoted() const;

private:
    int startIndex_;
    int tokenIndex_;
};

class Statement {
public:
    // With `addTokenIfHasSpaceAtTheEnd`, a text ending in a blank gets one more, empty token at its
    // end (where a completion can begin).
    Statement(std::string text, bool addTokenIfHasSpaceAtTheEnd);

    const std::string& Text() const { return text_; }
    // Replaces the text and tokenizes it again.
    void Text(std::string text);

    std::vector<Token> tokens;
    bool addTokenIfHasSpaceAtTheEnd;

    // The number of tokens.
    int Length() const { return static_cast<int>(tokens.size()); }
    // The first token's Text, empty without tokens.
    std::string Instruction() const;
    // The tokens after the first.
    std::vector<Token> Arguments() const;
    // Token `i`; std::out_of_range outside [0, Length).
    const Token& Item(int i) const { return tokens.at(static_cast<std::size_t>(i)); }
    // The token at a character position: none without tokens, the first at or before 0, the one
    // holding the position, else the last.
    const Token* GetTokenAt(int charIndex) const;
    // Puts `newValue` in place of token `index` (quoted when the old token was or the value holds a
    // blank; followed by a blank when it is the last token), or appends it and a blank when there
    // is no such token; then tokenizes again.
    void ReplaceToken(int index, std::string newValue);
    void RefreshTokens();

private:
    std::string text_;
};

}  // namespace orvel_console
