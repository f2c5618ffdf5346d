#include "battle/input/InputExtensions.h"

#include <array>

#include "battle/camera/ICameraController.h"
#include "ecs/events/Contexts.h"
#include "platform/ecs/EntityLink.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"

namespace {
std::array<engine::Collider2D*, InputExtensions::BUFFER_SIZE> buffer_{};
}

std::span<engine::Collider2D*> InputExtensions::Overlap(Vector2 worldPosition, float radius) {
    const int count = engine::Physics2D::OverlapCircle(worldPosition, radius, buffer_);
    return std::span<engine::Collider2D*>(buffer_.data(), static_cast<std::size_t>(count));
}

GameEntity* InputExtensions::LinkedEntity(engine::Collider2D& collider) {
    auto* link = collider.sceneObject().GetBehaviourInParent<ecs::EntityLink>();
    ecs::Entity* entity = link == nullptr ? nullptr : link->entity();
    // Views link game entities; an object linked to an entity of another context is no hit.
    if (entity == nullptr || &entity->contextInfo() != &Contexts::sharedInstance().game().contextInfo()) return nullptr;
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
    return camera->ScreenToWorldPoint(Vector3{screenPosition.x, screenPosition.y, -cameraEntity.position().value.z});
}
