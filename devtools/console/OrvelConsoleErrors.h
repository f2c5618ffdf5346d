#pragma once
// Errors of the developer console.
#include <stdexcept>
#include <string>

// The arguments typed for a command do not fit its parameters (count or type); the message says
// which and is meant for the console's log.
class OrvelConsoleArgumentException : public std::runtime_error {
public:
    explicit OrvelConsoleArgumentException(const std::string& message) : std::runtime_error(message) {}
};
