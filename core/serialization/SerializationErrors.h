#pragma once
// The misuse errors of the entity serialisation.
#include <stdexcept>
#include <string>

// An operation that exists only to satisfy an interface and must not be called.
class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A context whose component classes carry no JSON forms cannot be turned into component maps.
class ComponentFormException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
