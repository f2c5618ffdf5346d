#pragma once
// Exceptions of the configuration loading.
#include <stdexcept>
#include <string>

// The base of every exception of the configuration loading.
class ConfigException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Configuration data that cannot be merged into the config context: text that is not JSON, a
// document that is not an object of record objects, a component value that does not read as its
// class, or a data file that is not there. The message says which record and component failed.
class ConfigDataException : public ConfigException {
public:
    using ConfigException::ConfigException;
};

// A service operation used before the service was initialised.
class ServiceNotInitializedException : public ConfigException {
public:
    using ConfigException::ConfigException;
};
