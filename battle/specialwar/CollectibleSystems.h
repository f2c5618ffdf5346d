#pragma once
// The gold pickups that killed enemies drop, paused or not: first they spread from the body over
// 0.15 s, then, once the hero has drawn them in, they back away from it for a moment and fly to
// it, paying one gold on arrival.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

class SpawnCollectibleSystem : public EmptyInitializeSystem,
                               public ecs::IExecuteSystem,
                               public NamedSystem<SpawnCollectibleSystem> {
public:
    explicit SpawnCollectibleSystem(Contexts& contexts);
    // Places each spreading pickup on its QuadOut path, then lowers its time left; the spread
    // ends when none is left.
    void Execute() override;

private:
    ecs::Group<GameEntity>& spreading_;
    std::vector<GameEntity*> buffer_;
};

class CollectibleCollectSystem : public EmptyInitializeSystem,
                                 public ecs::IExecuteSystem,
                                 public NamedSystem<CollectibleCollectSystem> {
public:
    // Units per second of a pickup at full speed, and the speed factor's growth per second.
    static constexpr float SPEED = 10.0f;
    static constexpr float ACCELERATION = 10.0f;

    explicit CollectibleCollectSystem(Contexts& contexts);
    // Moves each flying pickup towards its target. A pickup whose target is gone lies free again;
    // one that reaches its target once its speed factor is positive pays 1 gold and is destroyed.
    void Execute() override;

private:
    ecs::Group<GameEntity>& flying_;
    std::vector<GameEntity*> buffer_;
};
