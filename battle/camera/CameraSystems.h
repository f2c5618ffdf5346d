#pragma once
// The game camera's systems. The camera entity's Position is where the camera stands; CameraSystem
// makes that entity and carries its position (plus any shake offset) to the scene in the cleanup
// pass. The follow keeps the camera over the hero outside the special war, the shake jitters the
// placed cameras for a while, and the bounds clamp a camera that has CameraBounds into its box and
// zoom range.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ITimeService;

namespace engine {
class Camera;
}

class CameraSystem : public ecs::IInitializeSystem, public ecs::ICleanupSystem, public NamedSystem<CameraSystem> {
public:
    // Depth of the camera, looking at the plane z = 0.
    static constexpr float CAMERA_Z = -10.0f;

    explicit CameraSystem(Contexts& contexts);

    static constexpr const char* MAIN_CAMERA_NAME = "Main Camera";

    // Puts a CameraController on the engine's main camera and makes the camera entity with it at
    // (0, 0, -10).
    void Initialize() override;
    void Cleanup() override;

    // The engine's main camera; when the scene has none, a new one at (0, 0, -10), kept across
    // scene changes.
    static engine::Camera& MainCamera();

private:
    GameContext& gameContext_;
};

class CameraHeroFollowSystem : public ecs::IExecuteSystem, public NamedSystem<CameraHeroFollowSystem> {
public:
    explicit CameraHeroFollowSystem(Contexts& contexts);

    void Execute() override;

private:
    GameContext& gameContext_;
};

class CameraShakeSystem : public ecs::IExecuteSystem, public NamedSystem<CameraShakeSystem> {
public:
    // Largest shake offset, in world units.
    static constexpr float SHAKE_AMPLITUDE = 0.075f;

    explicit CameraShakeSystem(Contexts& contexts);

    void Execute() override;

private:
    GameContext& gameContext_;
    std::shared_ptr<ITimeService> timeService_;
};

class CameraBoundsSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<CameraBoundsSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit CameraBoundsSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};
