#pragma once
// The battle's range test: the game entities whose view colliders overlap a circle in the x-y plane
// (the input's shared hit-test buffer of 300), each once, in the colliders' order.
#include <vector>

#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"

class BattleQuery {
public:
    // Which entities a query keeps.
    enum class Kind {
        Hero,
        Enemy,
        // Pickups that lie free: not spreading, not already drawn to a target.
        Collectible
    };

    // Fills `out` with the entities of `kind` that are not flagged Destroyed, within `radius` of
    // (centre.x, centre.y); returns `out`.
    static std::vector<GameEntity*>& Within(Vector3 centre, float radius, Kind kind, std::vector<GameEntity*>& out);
    // Whether at least one entity of `kind` is within `radius`.
    static bool Any(Vector3 centre, float radius, Kind kind);
};
