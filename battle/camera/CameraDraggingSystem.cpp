/*
 * Turns touches into position changes of the camera entity. A touch that passes the checks in
 * OnDown sets an anchor in world space, OnUpdate moves the camera by the finger's distance from
 * it, and OnUp leaves the last distance to OnExecute, which repeats it ever more weakly. A new
 * accepted touch stops the glide.
 */
#include "battle/camera/CameraDraggingSystem.h"

#include <cmath>

#include "battle/input/InputExtensions.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "platform/engine/Fingers.h"

CameraDraggingSystem::CameraDraggingSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), gameContext_(contexts.game()) {}

void CameraDraggingSystem::OnDown(InputEntity& inputEntity) {
    GameEntity* camera = gameContext_.cameraEntity();
    if (camera == nullptr || camera->hasLockCamera()) return;
    const Vector2 p = inputEntity.inputData().screenPosition;
    const Vector3 w = InputExtensions::GetWorldPosition(*camera, p);
    const std::function<bool(GameEntity&)> draggable = [](GameEntity& e) { return e.isDraggable(); };
    if (InputExtensions::GetObject(Vector2{w.x, w.y}, draggable, HIT_RADIUS) != nullptr) return;
    if (engine::TouchInput::IsScreenPointOverUi(p)) return;
    lastFingerWorldPosition_ = Vector2{w.x, w.y};
    inertialMovement_ = false;
    isDragging_ = true;
    worldDelta_ = Vector2{0.0f, 0.0f};
    inertiaSpeed_ = 0.0f;
}

void CameraDraggingSystem::OnUpdate(InputEntity& inputEntity) {
    if (!isDragging_) return;
    GameEntity* camera = gameContext_.cameraEntity();
    if (camera == nullptr) return;
    const Vector3 w = InputExtensions::GetWorldPosition(*camera, inputEntity.inputData().screenPosition);
    // The anchor stays where the touch began, because moving the camera brings that point back
    // under the finger. Anchor x 2 and finger x 2.5 give 0.5, so a camera at 10 goes to 9.5.
    worldDelta_ = Vector2{w.x - lastFingerWorldPosition_.x, w.y - lastFingerWorldPosition_.y};
    inertialMovement_ = false;
    MoveCameraBy(worldDelta_);
}

void CameraDraggingSystem::OnUp(InputEntity& /*inputEntity*/) {
    if (!isDragging_) return;
    isDragging_ = false;
    inertialMovement_ = true;
    inertiaSpeed_ = 1.0f;
}

void CameraDraggingSystem::OnExecute() {
    if (!inertialMovement_) return;
    if (!(std::fabs(worldDelta_.y) > INERTIA_THRESHOLD || std::fabs(worldDelta_.x) > INERTIA_THRESHOLD)) return;
    // Divided before use: a last delta of 0.2 gives a step of about 0.182, then 0.165, and the
    // steps together approach 2 units.
    inertiaSpeed_ /= INERTIA_DAMPING;
    MoveCameraBy(worldDelta_ * inertiaSpeed_);
}

void CameraDraggingSystem::MoveCameraBy(Vector2 delta) {
    GameEntity* camera = gameContext_.cameraEntity();
    if (camera == nullptr || !camera->hasPosition()) return;
    const Vector3 p = camera->position().value;
    camera->ReplacePosition(Vector3{p.x - delta.x, p.y - delta.y, p.z});
}
