/*
 * Keeps the lock count and the shake time in components on the camera entity, so there is no other
 * state to keep in step.
 */
#include "battle/camera/CameraExtensions.h"
#include "ecs/gen/GameApi.gen.h"

void CameraExtensions::LockCamera(GameContext& gameContext) {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr) return;
    if (camera->hasLockCamera())
        camera->lockCamera().counter += 1;
    else
        camera->AddLockCamera(1);
}

void CameraExtensions::UnlockCamera(GameContext& gameContext) {
    GameEntity* camera = gameContext.cameraEntity();
    // An unlock with no lock held is ignored, so it cannot cancel a later lock.
    if (camera == nullptr || !camera->hasLockCamera()) return;
    camera->lockCamera().counter -= 1;
    if (camera->lockCamera().counter <= 0) camera->RemoveLockCamera();
}

void CameraExtensions::ShakeCamera(GameContext& gameContext, float duration) {
    GameEntity* camera = gameContext.cameraEntity();
    if (camera == nullptr) return;
    if (!camera->hasCameraShake()) {
        camera->AddCameraShake(Vector2{0.0f, 0.0f}, duration);
        return;
    }
    CameraShakeComponent& shake = camera->cameraShake();
    // With 0.3 left, a request for 0.5 gives 0.5 and one for 0.2 changes nothing.
    if (duration > shake.duration) shake.duration = duration;
}
