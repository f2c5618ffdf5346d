#pragma once
// Misuse of the main loop's root list.
#include <stdexcept>

// A root-list entry asked for by a name that no entry has.
class UnknownSystemException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
