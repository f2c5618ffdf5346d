#pragma once
// The failures of the A/B-test synchronisation that are not the backend client's own.
#include <stdexcept>

// The device reports no internet reachability, so no request was made.
class NetworkUnreachableException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
