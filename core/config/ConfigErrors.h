#pragma once
// Configuration data that cannot be merged into the config context: text that is not JSON, a
// document that is not an object of record objects, a component value that does not read as its
// class, or a data file that is not there. The message says which record and component failed.
#include <stdexcept>
#include <string>

class ConfigDataException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A service operation used before the service was initialised.
class ServiceNotInitializedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
