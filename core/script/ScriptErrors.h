#pragma once
// Exceptions of the script language: a value read as the wrong type, and a call body that does not read.
#include <stdexcept>
#include <string>

// The base of every exception of the script language.
class ScriptException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A script value (a function result, an argument or a report) read as a type it does not hold.
class ScriptTypeException : public ScriptException {
public:
    using ScriptException::ScriptException;
};

// A call body that is not a JSON object, or a member that does not read into its parameter.
class ScriptParseException : public ScriptException {
public:
    using ScriptException::ScriptException;
};
