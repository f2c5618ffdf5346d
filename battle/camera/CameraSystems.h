#pragma once
// The game camera's systems. The camera entity's Position is where the camera stands; CameraSystem
// makes that entity and carries its position (plus any shake offset) to the scene in the cleanup
// pass. The follow keeps the camera over the hero outside the special war, the shake jitters the
// placed cameras for a while, and the bounds clamp a camera that has CameraBounds into its box and
// zoom range.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;
class ITimeService;

class CameraSystem : public ecs::IInitializeSystem, public ecs::ICleanupSystem, public INamedSystem {
public:
    // Depth of the camera, looking at the plane z = 0.
    static constexpr float CAMERA_Z = -10.0f;

    explicit CameraSystem(Contexts& contexts);
    std::string_view systemName() const override { return "CameraSystem"; }

    // Puts a CameraController on the engine's main camera and makes the camera entity with it at
    // (0, 0, -10). Without a main camera an error is logged and there is no camera entity.
    void Initialize() override;
    void Cleanup() override;

private:
    GameContext& gameContext_;
};

class CameraHeroFollowSystem : public ecs::IExecuteSystem, public INamedSystem {
public:
    explicit CameraHeroFollowSystem(Contexts& contexts);
    std::string_view systemName() const override { return "CameraHeroFollowSystem"; }

    void Execute() override;

private:
    GameContext& gameContext_;
};

class CameraShakeSystem : public ecs::IExecuteSystem, public INamedSystem {
public:
    // Largest shake offset, in world units.
    static constexpr float SHAKE_AMPLITUDE = 0.075f;

    explicit CameraShakeSystem(Contexts& contexts);
    std::string_view systemName() const override { return "CameraShakeSystem"; }

    void Execute() override;

private:
    GameContext& gameContext_;
    std::shared_ptr<ITimeService> timeService_;
};

class CameraBoundsSystem : public ecs::ReactiveSystem<GameEntity>, public INamedSystem {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;

    explicit CameraBoundsSystem(Contexts& contexts);
    std::string_view systemName() const override { return "CameraBoundsSystem"; }

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};
