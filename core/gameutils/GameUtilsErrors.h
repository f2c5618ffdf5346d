#pragma once
// Errors raised by the game utilities.
#include <stdexcept>
#include <string>

class GameUtilsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A colour text with characters that are not hexadecimal digits.
class HexColorFormatException : public GameUtilsException {
public:
    using GameUtilsException::GameUtilsException;
};
