/*
 * Advances entities holding both Move and Position, writing a new Position each frame until the
 * time is used up. Execute settles the end point first, following a target entity if there is one,
 * then asks PointAt for the place and removes Move on landing.
 */
#include "battle/world/MoveSystem.h"

#include "core/gameservices/ITimeService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

// Height of the Bezier curve's control point above the middle of the straight path.
constexpr float BEZIER_HEIGHT = 4.0f;

bool TargetIsGone(const MoveComponent& move) {
    const GameEntity& target = *move.targetEntity;
    // Entity objects are reused, so an enabled target may be a different entity; its creation
    // index tells them apart.
    return !target.isEnabled() || target.creationIndex() != move.targetEntityCreationIndex || target.isDestroyed() ||
           !target.hasPosition();
}

}  // namespace

MoveSystem::MoveSystem(Contexts& contexts)
    : group_(contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::Move(), GameMatcher::Position()))) {}

Vector3 MoveSystem::PointAt(const MoveComponent& move, Vector3 end, float t) {
    const Vector3 start = move.startPosition;
    if (move.bezier) {
        // From (0, 0) to (2, 0) the control is (1, 4), so the path peaks at (1, 2) when t is 0.5;
        // easeType plays no part here.
        const Vector2 control{(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f + BEZIER_HEIGHT};
        // The curve runs from its last argument to its first.
        const Vector2 p = Easing::Bezier(t, Vector2{end.x, end.y}, control, Vector2{start.x, start.y});
        return {p.x, p.y, 0.0f};
    }
    const float e = Easing::Ease(move.easeType, 0.0f, 1.0f, t);
    return start + (end - start) * e;
}

void MoveSystem::Execute() {
    if (group_.count() == 0) return;
    const float dt = GameServices::Time()->DeltaTime();
    for (GameEntity* entity : group_.GetEntities(buffer_)) {
        MoveComponent& move = entity->move();
        Vector3 end = move.targetPosition;
        if (move.targetEntity != nullptr) {
            if (TargetIsGone(move)) {
                entity->RemoveMove();
                continue;
            }
            end = move.targetEntity->position().value + move.targetPosition;
        }
        // Not "duration > 0" fails for 0, negatives and NaN alike: those land at once.
        if (!(move.duration > 0.0f)) {
            entity->RemoveMove();
            entity->ReplacePosition(end);
            continue;
        }
        // Taken before dt is added: with duration 1 and dt 0.3 the frames show t = 0, 0.3 and 0.6,
        // and the fourth reaches 1.2 and lands.
        const float t = move.currentDuration / move.duration;
        Vector3 point = PointAt(move, end, t);
        move.currentDuration += dt;
        if (move.currentDuration / move.duration >= 1.0f) {
            entity->RemoveMove();
            point = end;
        }
        entity->ReplacePosition(point);
    }
}
