#pragma once
// Misuse of a service locator. A duplicate or missing type key throws DuplicateKeyException or
// KeyNotFoundException (core/utils/UtilsErrors.h).
#include <stdexcept>

#include "core/utils/UtilsErrors.h"

// The base of the services' own exceptions.
class ServiceException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The service registered under the requested key is not of the requested type.
class ServiceCastException : public ServiceException {
public:
    using ServiceException::ServiceException;
};

// A locator asked to initialise or destroy a service registered as none, or whose service list
// changed while its initialisation routine was running.
class ServiceLocatorException : public ServiceException {
public:
    using ServiceException::ServiceException;
};
