#pragma once
// Misuse of the player-level table.
#include <stdexcept>

// A level looked up in a table that has no row for it (a level below 1, or an empty or missing table).
class PlayerLevelException : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};
