#pragma once
// The misuse errors of the entity serialisation.
#include <stdexcept>
#include <string>

// The base of every exception of the entity serialisation.
class SerializationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An operation that exists only to satisfy an interface and must not be called.
class NotImplementedException : public SerializationException {
public:
    using SerializationException::SerializationException;
};

// A context whose component classes carry no JSON forms cannot be turned into component maps.
class ComponentFormException : public SerializationException {
public:
    using SerializationException::SerializationException;
};
