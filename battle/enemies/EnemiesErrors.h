#pragma once
// Misuse of the wave and stage tables.
#include <stdexcept>

// A wave or stage looked up in a table that has no row for it (a number below 1, or an empty table).
class LevelTableException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};
