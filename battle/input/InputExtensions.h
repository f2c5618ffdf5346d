#pragma once
// Finds the entities under a point of the world through the 2D colliders of their views, and turns
// screen points into world points through the game camera. Every hit test shares one buffer of
// BUFFER_SIZE colliders; overlaps beyond it are not seen.
#include <functional>
#include <span>
#include <vector>

#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"

namespace engine {
class Collider2D;
}

class InputExtensions {
public:
    static constexpr int BUFFER_SIZE = 300;

    // The first game entity, in the colliders' order, linked to a collider overlapping the circle
    // (by the nearest entity link on the collider's object or its parents) for which `condition`
    // holds; none when there is none.
    static GameEntity* GetObject(Vector2 worldPosition, const std::function<bool(GameEntity&)>& condition,
                                 float radius);

    // Every linked game entity for which `condition` holds, in the colliders' order (an entity
    // with several colliders is listed once per collider). Fills and returns `result`.
    static std::vector<GameEntity*>& GetObjects(Vector2 worldPosition,
                                                const std::function<bool(GameEntity&)>& condition, float radius,
                                                std::vector<GameEntity*>& result);
    // `targetEntity` when it is among the linked entities and `condition` holds for it, else none.
    // The creation index is taken for the caller's records and compared with nothing.
    static GameEntity* GetTargetObject(Vector2 worldPosition, GameEntity& targetEntity, int creationIndex,
                                       const std::function<bool(GameEntity&)>& condition, float radius);

    // The world point under a screen point, on the plane the camera looks at from its depth;
    // the origin when the camera entity has no controller camera.
    static Vector3 GetWorldPosition(GameEntity& cameraEntity, Vector2 screenPosition);
    // As GetWorldPosition for the screen point raised by (height / width) / (16 / 9) x 100 pixels.
    static Vector3 GetWorldPositionWithOffset(GameEntity& cameraEntity, Vector2 screenPosition);
    // The screen point of a world point through the same camera; the origin without one.
    static Vector2 GetScreenPosition(GameEntity& cameraEntity, Vector3 worldPosition);

    // The colliders overlapping the circle, in the shared buffer (valid until the next query).
    static std::span<engine::Collider2D*> Overlap(Vector2 worldPosition, float radius);
    // The game entity of the nearest entity link on the collider's object or its parents, or none.
    static GameEntity* LinkedEntity(engine::Collider2D& collider);
};
