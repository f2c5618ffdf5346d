#pragma once
// Exceptions of the core utilities: the failures of keyed lookups that the core's registries share
// (state machines, service locators), colour texts, and gzip data.
#include <stdexcept>
#include <string>

// The base of every exception of the core utilities.
class UtilsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A key registered a second time; nothing was added.
class DuplicateKeyException : public UtilsException {
public:
    explicit DuplicateKeyException(const std::string& key)
        : UtilsException("An item with the same key has already been added. Key: " + key), key_(key) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// A key that is not registered.
class KeyNotFoundException : public UtilsException {
public:
    explicit KeyNotFoundException(const std::string& key)
        : UtilsException("The given key '" + key + "' was not present in the dictionary."), key_(key) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// Text that is not a colour: fewer than six characters, or a channel that is not two hex digits.
class ColorFormatException : public UtilsException {
public:
    using UtilsException::UtilsException;
};

// Data that is not a complete, intact gzip stream, a stream that inflates past the size bound,
// a failure of the compression library, or too little memory for the result.
class CompressionException : public UtilsException {
public:
    using UtilsException::UtilsException;
};
