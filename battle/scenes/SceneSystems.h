#pragma once
// Scene entities: an entity with Scene asks for that scene to be loaded additively; flagged with
// UnloadScene it asks for it to be unloaded. The scene service reports progress and completion
// into the entity's components; an unloaded scene's entity is destroyed by the cleanup pass.
#include <string_view>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/ecs/Systems.h"

class Contexts;

// Loads the scene of each entity that gains Scene and is not loaded yet: SceneLoading follows the
// progress, then SceneLoaded is set.
class LoadSceneSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<LoadSceneSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit LoadSceneSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

// Unloads the scene of each loaded entity that comes to have UnloadScene while not loading (a
// request made during the load waits for it to finish): SceneUnloading follows the progress, then
// SceneUnloaded is set.
class UnloadSceneSystem : public ecs::ReactiveSystem<GameEntity>, public NamedSystem<UnloadSceneSystem> {
public:
    using ecs::ReactiveSystem<GameEntity>::Execute;
    explicit UnloadSceneSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::vector<GameEntity*>& entities) override;
};

class SceneSystems : public NamedSystem<SceneSystems, Feature> {
public:
    explicit SceneSystems(Contexts& contexts);
};
