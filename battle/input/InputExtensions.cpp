/*
 * A hit test runs in three stages: a physics query fills the static buffer, each collider is
 * resolved to its linked game entity, and the caller's condition decides which entities count. The
 * conversions between screen and world take the camera from the controller on the given camera
 * entity and fall back to zero without one. As the queries share the buffer, a condition must not
 * start another hit test: that would overwrite the colliders the running loop is still walking.
 */
#include "battle/input/InputExtensions.h"

#include <array>

#include "battle/camera/types/ICameraController.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Screen.h"

namespace {
std::array<engine::Collider2D*, InputExtensions::BUFFER_SIZE> buffer_{};
}

std::span<engine::Collider2D*> InputExtensions::Overlap(Vector2 worldPosition, float radius) {
    const int count = engine::Physics2D::OverlapCircle(worldPosition, radius, buffer_);
    // The span ends at count, because the slots after it may still hold colliders of an earlier
    // query.
    return std::span<engine::Collider2D*>(buffer_.data(), static_cast<std::size_t>(count));
}

GameEntity* InputExtensions::LinkedEntity(engine::Collider2D& collider) {
    ecs::EntityLink* link = ecs::EntityLink::InParent(collider.sceneObject());
    ecs::Entity* entity = link == nullptr ? nullptr : link->entity();
    // Views link game entities; an object linked to an entity of another context is no hit.
    if (entity == nullptr || &entity->contextInfo() != &Contexts::sharedInstance().game().contextInfo()) return nullptr;
    // The cast relies on the context check above, as the pointer itself is just a base entity.
    return static_cast<GameEntity*>(entity);
}

GameEntity* InputExtensions::GetObject(Vector2 worldPosition, const std::function<bool(GameEntity&)>& condition,
                                       float radius) {
    for (engine::Collider2D* collider : Overlap(worldPosition, radius)) {
        GameEntity* entity = LinkedEntity(*collider);
        if (entity != nullptr && condition(*entity)) return entity;
    }
    return nullptr;
}

Vector3 InputExtensions::GetWorldPosition(GameEntity& cameraEntity, Vector2 screenPosition) {
    ICameraController* controller = cameraEntity.hasCamera() ? cameraEntity.camera().cameraController : nullptr;
    engine::Camera* camera = controller == nullptr ? nullptr : controller->Camera();
    if (camera == nullptr || !cameraEntity.hasPosition()) return Vector3{};
    // The negated z of the camera entity is the depth in front of the camera: at z = -10 the depth
    // is 10, which for a camera looking along +z is the plane z = 0.
    return camera->ScreenToWorldPoint(Vector3{screenPosition.x, screenPosition.y, -cameraEntity.position().value.z});
}

std::vector<GameEntity*>& InputExtensions::GetObjects(Vector2 worldPosition,
                                                      const std::function<bool(GameEntity&)>& condition, float radius,
                                                      std::vector<GameEntity*>& result) {
    // Cleared first, so a caller can reuse one vector without old hits staying in it.
    result.clear();
    for (engine::Collider2D* collider : Overlap(worldPosition, radius)) {
        GameEntity* entity = LinkedEntity(*collider);
        if (entity != nullptr && condition(*entity)) result.push_back(entity);
    }
    return result;
}

GameEntity* InputExtensions::GetTargetObject(Vector2 worldPosition, GameEntity& targetEntity, int /*creationIndex*/,
                                             const std::function<bool(GameEntity&)>& condition, float radius) {
    // The first collider linked to the target settles the answer, so the condition runs at most
    // once even if the target has several colliders.
    for (engine::Collider2D* collider : Overlap(worldPosition, radius))
        if (LinkedEntity(*collider) == &targetEntity) return condition(targetEntity) ? &targetEntity : nullptr;
    return nullptr;
}

Vector3 InputExtensions::GetWorldPositionWithOffset(GameEntity& cameraEntity, Vector2 screenPosition) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A 1080 x 1920 screen is raised by 100 pixels, a 1000 x 1000 one by 1 / (16 / 9) x 100 =
    // 56.25. The width test avoids a division by zero.
    const float raise = width > 0.0f ? (height / width) / (16.0f / 9.0f) * 100.0f : 0.0f;
    return GetWorldPosition(cameraEntity, {screenPosition.x, screenPosition.y + raise});
}

Vector2 InputExtensions::GetScreenPosition(GameEntity& cameraEntity, Vector3 worldPosition) {
    ICameraController* controller = cameraEntity.hasCamera() ? cameraEntity.camera().cameraController : nullptr;
    engine::Camera* camera = controller == nullptr ? nullptr : controller->Camera();
    // Unlike GetWorldPosition this needs no position component on the camera entity, since the
    // world point brings its own depth.
    if (camera == nullptr) return Vector2{};
    const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
    return {screen.x, screen.y};
}
