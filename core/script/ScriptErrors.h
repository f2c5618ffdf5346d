#pragma once
// Errors of the script language: a value read as the wrong type, and a call body that does not read.
#include <stdexcept>
#include <string>

// A script value (a function result, an argument or a report) read as a type it does not hold.
class ScriptTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call body that is not a JSON object, or a member that does not read into its parameter.
class ScriptParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
