#pragma once
// The one wall clock of the program. Reads the system clock unless a test fixes it; a fixed clock
// stays put until it is set or advanced. Safe from any thread.
#include "platform/engine/DateTime.h"

namespace engine {

class Clock {
public:
    // Now in UTC (kind Utc).
    static DateTime UtcNow();
    // Now in local time (kind Local).
    static DateTime Now();

    // Fixes the clock at `now` (a Local or Unspecified value is taken as local time).
    static void SetFixed(DateTime now);
    // Moves a fixed clock by `span`; a system clock becomes fixed at system time + span.
    static void Advance(TimeSpan span);
    static void UseSystemClock();
    static bool isFixed();
};

}  // namespace engine
