#pragma once
// Starts timed movements of a game entity that has a Position; each does nothing without one. A new
// movement replaces a running one and starts from where the entity stands, with no time elapsed.
#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"
#include "ui/easing/Easing.h"

class MoveExtensions {
public:
    // Toward the point `target` over `duration` seconds.
    static void AddMove(GameEntity& entity, Vector3 target, float duration, Easing::EaseType easeType, bool bezier);
    // Toward the point `target`, taking distance / speed seconds (the distance itself when `speed`
    // is 0), at most `maxDuration` when that is 0 or more.
    static void AddMoveWithSpeed(GameEntity& entity, Vector3 target, float speed, float maxDuration,
                                 Easing::EaseType easeType, bool bezier);
    // Toward `targetEntity`'s position plus `offset`, read afresh every frame; both need Position.
    static void AddMoveWithSpeed(GameEntity& entity, GameEntity& targetEntity, Vector3 offset, float speed,
                                 float maxDuration, Easing::EaseType easeType, bool bezier);

    // distance / speed (distance when speed is 0), limited by a non-negative maxDuration.
    static float DurationFor(float distance, float speed, float maxDuration);
};
