/*
 * Turns a target and a duration or speed into a Move component, which MoveSystem then advances.
 * The speed overloads work out the duration once, at the start, and the one toward an entity
 * stores an offset where the others store a point.
 */
#include "battle/world/MoveExtensions.h"
#include "ecs/gen/GameApi.gen.h"

#include <algorithm>

float MoveExtensions::DurationFor(float distance, float speed, float maxDuration) {
    float duration = distance / (speed == 0.0f ? 1.0f : speed);
    // A negative limit means none: 10 units at speed 4 take 2.5 s with -1, but 0 s with 0.
    if (maxDuration >= 0.0f) duration = std::min(duration, maxDuration);
    return duration;
}

void MoveExtensions::AddMove(GameEntity& entity, Vector3 target, float duration, Easing::EaseType easeType,
                             bool bezier) {
    if (!entity.hasPosition()) return;
    entity.ReplaceMove(entity.position().value, target, nullptr, duration, 0.0f, easeType, bezier, 0);
}

void MoveExtensions::AddMoveWithSpeed(GameEntity& entity, Vector3 target, float speed, float maxDuration,
                                      Easing::EaseType easeType, bool bezier) {
    if (!entity.hasPosition()) return;
    const Vector3 start = entity.position().value;
    AddMove(entity, target, DurationFor(Vector3::Distance(start, target), speed, maxDuration), easeType, bezier);
}

void MoveExtensions::AddMoveWithSpeed(GameEntity& entity, GameEntity& targetEntity, Vector3 offset, float speed,
                                      float maxDuration, Easing::EaseType easeType, bool bezier) {
    if (!entity.hasPosition() || !targetEntity.hasPosition()) return;
    const Vector3 start = entity.position().value;
    const float duration = DurationFor(Vector3::Distance(start, targetEntity.position().value), speed, maxDuration);
    // The creation index lets MoveSystem notice when the target's object has been reused for
    // another entity.
    entity.ReplaceMove(start, offset, &targetEntity, duration, 0.0f, easeType, bezier, targetEntity.creationIndex());
}
