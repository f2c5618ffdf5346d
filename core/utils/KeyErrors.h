#pragma once
// The failures of keyed lookups that the core's registries share (state machines, service locators).
#include <stdexcept>
#include <string>

// A key registered a second time; nothing was added.
class DuplicateKeyException : public std::invalid_argument {
public:
    explicit DuplicateKeyException(const std::string& key)
        : std::invalid_argument("An item with the same key has already been added. Key: " + key), key_(key) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// A key that is not registered.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& key)
        : std::out_of_range("The given key '" + key + "' was not present in the dictionary."), key_(key) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};
