/*
 * Creates the camera entity, changes its position and shake, and passes the result to the engine
 * camera. CameraSystem::Initialize has to run first, as the follow and shake systems do nothing
 * without that entity. Following the hero replaces the entity's position, the bounds system reacts
 * to such changes and clamps them, and CameraSystem::Cleanup adds the shake offset and hands the
 * sum to the controller.
 */
#include "battle/camera/CameraSystems.h"

#include <algorithm>

#include "battle/camera/CameraController.h"
#include "core/gameservices/ITimeService.h"
#include "core/logging/Dbg.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

// A point inside the unit circle from the shared generator.
Vector2 RandomInsideUnitCircle() {
    // Draws from the square around the circle and rejects the corners: (0.9, 0.9) has squared
    // length 1.62 and is drawn again, (0.6, 0.6) has 0.72 and is returned.
    for (;;) {
        const Vector2 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace

CameraSystem::CameraSystem(Contexts& contexts) : gameContext_(contexts.game()) {}

engine::Camera& CameraSystem::MainCamera() {
    if (engine::Camera* main = engine::Camera::main()) return *main;
    // No scene brought a world camera: make one that outlives scene changes.
    Dbg::Log<CameraSystem>("No main camera in the scene: one is made");
    engine::SceneObject* object = engine::Engine::Current().CreateObject(MAIN_CAMERA_NAME);
    object->tag(engine::Camera::MAIN_CAMERA_TAG);
    object->transform().position(Vector3{0.0f, 0.0f, CAMERA_Z});
    object->DontDestroyOnLoad();
    return *object->AddBehaviour<engine::Camera>();
}

void CameraSystem::Initialize() {
    engine::Camera* main = &MainCamera();
    auto* controller = main->sceneObject().AddBehaviour<CameraController>();
    controller->Init();
    GameEntity* entity = gameContext_.CreateEntity();
    entity->AddCamera(controller);
    entity->AddPosition(Vector3{0.0f, 0.0f, CAMERA_Z});
}

void CameraSystem::Cleanup() {
    GameEntity* camera = gameContext_.cameraEntity();
    if (camera == nullptr || !camera->hasPosition()) return;
    // The offset goes onto a copy. Added to the entity's own position, it would pile up frame
    // after frame and leave the camera displaced when the shake ends.
    Vector3 p = camera->position().value;
    if (camera->hasCameraShake()) {
        p.x += camera->cameraShake().position.x;
        p.y += camera->cameraShake().position.y;
    }
    if (ICameraController* controller = camera->camera().cameraController) controller->SetPosition(p);
}

CameraHeroFollowSystem::CameraHeroFollowSystem(Contexts& contexts) : gameContext_(contexts.game()) {}

void CameraHeroFollowSystem::Execute() {
    GameEntity* hero = gameContext_.heroEntity();
    GameEntity* camera = gameContext_.cameraEntity();
    if (hero == nullptr || camera == nullptr || gameContext_.hasSpecialWar()) return;
    if (!hero->hasPosition() || !camera->hasPosition()) return;
    const Vector3 h = hero->position().value;
    // The camera keeps its own z, which CameraBoundsSystem reads as the wanted zoom.
    camera->ReplacePosition(Vector3{h.x, h.y, camera->position().value.z});
}

CameraShakeSystem::CameraShakeSystem(Contexts& contexts)
    : gameContext_(contexts.game()), timeService_(GameServices::Time()) {}

void CameraShakeSystem::Execute() {
    GameEntity* camera = gameContext_.cameraEntity();
    if (camera == nullptr || !camera->hasCameraShake()) return;
    CameraShakeComponent& shake = camera->cameraShake();
    shake.duration -= timeService_->DeltaTime();
    // Time is taken off before the test, so the last frame removes the shake instead of drawing an
    // offset. A duration of 0.05 at 0.02 a frame gives two offsets, then removal.
    if (shake.duration <= 0.0f) {
        camera->RemoveCameraShake();
        return;
    }
    shake.position = RandomInsideUnitCircle() * SHAKE_AMPLITUDE;
}

CameraBoundsSystem::CameraBoundsSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(
          contexts.game(),
          ecs::Added(GameMatcher::AllOf(GameMatcher::Camera(), GameMatcher::Position(), GameMatcher::CameraBounds()))) {
}

bool CameraBoundsSystem::Filter(GameEntity& entity) {
    // Checked again because a component may have been removed between the change that collected
    // the entity and this run.
    return entity.hasCamera() && entity.hasPosition() && entity.hasCameraBounds();
}

void CameraBoundsSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // Copied before the clamp below overwrites z with CAMERA_Z, since the zoom is still taken
        // from the old z.
        const Vector3 p = entity->position().value;
        const auto& bounds = entity->cameraBounds();
        const Vector3 lo = bounds.rectBounds.min();
        // std::clamp is undefined when its upper limit is below the lower one, so the upper limit
        // is raised to at least lo. With lo.x 5 and hi.x 3, x becomes 5.
        const Vector3 hi = bounds.rectBounds.max();
        // In place: the clamp raises no position event.
        entity->position().value = Vector3{std::clamp(p.x, lo.x, std::max(lo.x, hi.x)),
                                           std::clamp(p.y, lo.y, std::max(lo.y, hi.y)), CameraSystem::CAMERA_Z};
        // Without zoom bounds both cameras keep their current size; with them, both get the same
        // one.
        if (!bounds.zoomBounds) continue;
        const float zoom = bounds.zoomBounds->Clamp(p.z);
        ICameraController* controller = entity->camera().cameraController;
        if (engine::Camera* camera = controller ? controller->Camera() : nullptr) camera->orthographicSize = zoom;
        if (engine::Camera* ui = CameraController::UICamera()) ui->orthographicSize = zoom;
    }
}
