#pragma once
// Exceptions of the JSON rules: a value that does not read as its type, and misuse of a Result.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace json {

// The base of every exception of the JSON rules.
class JsonException : public std::exception {
public:
    explicit JsonException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    void SetMessage(std::string message) { message_ = std::move(message); }

private:
    std::string message_;
};

// A value that does not read as the requested type. `path` names where ("currencies[2].amount").
class ReadException : public JsonException {
public:
    explicit ReadException(std::string reason);
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    // Adds an outer member name or "[index]" in front of the path (used while unwinding).
    void PrependMember(std::string_view name);
    void PrependIndex(std::size_t index);

private:
    void Rebuild();
    std::string reason_;
    std::string path_;
};

// Misuse: the value of a failed Result was taken.
class BadResultAccessException : public JsonException {
public:
    using JsonException::JsonException;
};

}  // namespace json
