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

// A second command or variable with an id already registered; it ends the console's
// initialisation at that point.
class OrvelConsoleDuplicateIdException : public std::runtime_error {
public:
    explicit OrvelConsoleDuplicateIdException(const std::string& message) : std::runtime_error(message) {}
};
