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
    if (camera == nullptr || !camera->hasLockCamera()) return;
    camera->lockCamera().counter -= 1;
    if (camera->lockCamera().counter <= 0) camera->RemoveLockCamera();
}
