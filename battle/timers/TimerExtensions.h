#pragma once
// Named timers of a game entity: countdowns kept under string ids in its Timer component, several
// at once, each with an optional price for finishing it at once.
#include <optional>
#include <string>

#include "battle/timers/types/TimerData.h"
#include "ecs/gen/GameFwd.gen.h"

class TimerExtensions {
public:
    // Starts the timer `id` at `startingDuration` seconds elapsed, adding Timer with two empty maps
    // when the entity has none (adding to an existing component raises no event). An id that is
    // active already throws DuplicateKeyException and nothing changes.
    static void AddTimer(GameEntity& entity, const std::string& id, float duration, bool offline,
                         const std::optional<TimerSkipData>& skipData, float startingDuration);
    // The entity has Timer and `id` is active.
    static bool HasTimer(const GameEntity& entity, const std::string& id);
    // Drops the active timer `id` where present, without an event.
    static void RemoveTimer(GameEntity& entity, const std::string& id);
};
