#pragma once
// The battle's range test: the game entities whose view colliders overlap a circle in the x-y plane,
// found through the entity link on the collider's object or a parent, each once, in the colliders'
// creation order, with the query's fixed buffer of 300.
#include <vector>

#include "ecs/gen/GameApi.gen.h"

class BattleQuery {
public:
    // Which entities a query keeps.
    enum class Kind {
        Hero,
        Enemy
    };

    // Fills `out` with the entities of `kind` that are not flagged Destroyed, within `radius` of
    // (centre.x, centre.y); returns `out`.
    static std::vector<GameEntity*>& Within(Vector3 centre, float radius, Kind kind, std::vector<GameEntity*>& out);
    // Whether at least one entity of `kind` is within `radius`.
    static bool Any(Vector3 centre, float radius, Kind kind);
};
