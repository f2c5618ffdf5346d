/*
 * Puts the world camera's object and the user-interface camera's object at one position, each
 * compared with the target and moved on its own.
 */
#include "battle/camera/CameraController.h"

#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Camera.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

namespace {

void MoveUnlessThere(engine::SceneObject& object, engine::Vector3 position) {
    // Squared lengths need no square root: 1e-10 stands for a distance of 0.00001. Skipped steps
    // still add up, since the next call measures from where the object really is.
    if ((object.transform().position() - position).sqrMagnitude() < CameraController::NEGLIGIBLE_SQR_DISTANCE) return;
    object.transform().position(position);
}

}  // namespace

void CameraController::OnDestroy() {
    GameEntity* entity = Contexts::sharedInstance().game().cameraEntity();
    // An entity that already holds a different controller keeps its Camera.
    if (entity != nullptr && entity->camera().cameraController == this) entity->RemoveCamera();
}

void CameraController::Init() { camera_ = sceneObject().GetBehaviour<engine::Camera>(); }

engine::Camera* CameraController::UICamera() {
    if (UIManager::instance() == nullptr) return nullptr;
    UICameraModule* module = UIManager::GetModule<UICameraModule>();
    return module == nullptr ? nullptr : module->Camera();
}

void CameraController::SetPosition(engine::Vector3 position) {
    MoveUnlessThere(sceneObject(), position);
    if (engine::Camera* ui = UICamera()) MoveUnlessThere(ui->sceneObject(), position);
}
