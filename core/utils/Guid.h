#pragma once
// Random identifiers in the standard text form of a version-4 GUID: 36 lower-case characters,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Drawn from a generator of their own, seeded once per
// thread from the system's entropy, so making one leaves the game's random sequences alone.
#include <string>

class Guid {
public:
    static std::string NewV4();
};
