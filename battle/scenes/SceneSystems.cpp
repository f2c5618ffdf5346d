/*
 * Turns scene components into requests to the scene service and writes the answers back as flags
 * and progress. The load system reacts to Scene, the unload system to UnloadScene next to it.
 * SceneLoaded links the two: it is set when a load completes, stops a second load and is required
 * for an unload. The systems share no state beyond the entity's components.
 */
#include "battle/scenes/SceneSystems.h"

#include "core/gameservices/ISceneService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"

namespace {

// The scene service, fetched when a scene is asked for, so the list can be built before it exists.
ISceneService& SceneService() { return *GameServices::Scene(); }

}  // namespace

LoadSceneSystem::LoadSceneSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(contexts.game(), ecs::Added(GameMatcher::Scene())) {}

bool LoadSceneSystem::Filter(GameEntity& entity) { return entity.hasScene() && !entity.isSceneLoaded(); }

void LoadSceneSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        // The callbacks may run after the entity is gone. The reference then gives null and the
        // answer is dropped, where a captured raw pointer could dangle.
        ecs::EntityRef<GameEntity> ref = entity;
        SceneService().LoadScene(
            entity->scene().name,
            [ref] {
                GameEntity* e = ref.get();
                if (e == nullptr) return;
                // Taking SceneLoading off is what lets a waiting unload request match its trigger,
                // and the flag set next gets it past the unload filter. A load that reported no
                // progress has no component to remove, hence the check.
                if (e->hasSceneLoading()) e->RemoveSceneLoading();
                e->isSceneLoaded(true);
            },
            [ref](float progression) {
                if (GameEntity* e = ref.get()) e->ReplaceSceneLoading(progression);
            });
    }
}

UnloadSceneSystem::UnloadSceneSystem(Contexts& contexts)
    : ecs::ReactiveSystem<GameEntity>(
          contexts.game(),
          ecs::Added(
              ecs::AllOf(GameMatcher::Scene(), GameMatcher::UnloadScene()).NoneOf(GameMatcher::SceneLoading()))) {}

bool UnloadSceneSystem::Filter(GameEntity& entity) { return entity.hasScene() && entity.isSceneLoaded(); }

void UnloadSceneSystem::Execute(std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities) {
        ecs::EntityRef<GameEntity> ref = entity;
        SceneService().UnloadScene(
            entity->scene().name,
            [ref] {
                if (GameEntity* e = ref.get()) e->isSceneUnloaded(true);
            },
            [ref](float progression) {
                if (GameEntity* e = ref.get()) e->ReplaceSceneUnloading(progression);
            });
    }
}

SceneSystems::SceneSystems(Contexts& contexts) {
    Add(std::make_unique<LoadSceneSystem>(contexts));
    Add(std::make_unique<UnloadSceneSystem>(contexts));
}
