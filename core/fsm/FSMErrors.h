#pragma once
// Misuse of the state machine that is not a keyed lookup (those throw DuplicateKeyException and
// KeyNotFoundException): a state handed over as none, or a state that sends an event before any
// machine has registered it.
#include <stdexcept>

class FSMMisuseException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
