#pragma once
#include <cstdint>

// How far a service is: readiness is reported only through this.
enum class ServiceStatus : std::int32_t {
    INITIALIZING = 0,
    INITIALIZED = 1,
    DESTROYED = 2,
};
