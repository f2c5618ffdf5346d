/*
 * Drives the engine's asynchronous scene operations from coroutines attached to the host. Both
 * routines poll their operation, report progress for each frame it is unfinished and then call
 * back. Loading has a step in between: the scene's object trees are walked and entities created,
 * so onLoaded finds them in place. Unloading touches no entities.
 */
#include "core/gameservices/EngineSceneService.h"

#include "core/gameservices/IEntityBehaviour.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/SceneManager.h"

EngineSceneService::EngineSceneService(std::shared_ptr<IHostService> host) : host_(std::move(host)) {}

void EngineSceneService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void EngineSceneService::LoadScene(const std::string& sceneName, Callback onLoaded, Progression progression) {
    host_->AttachRoutine(LoadRoutine(sceneName, std::move(onLoaded), std::move(progression)));
}

void EngineSceneService::UnloadScene(const std::string& sceneName, Callback onUnloaded, Progression progression) {
    host_->AttachRoutine(UnloadRoutine(sceneName, std::move(onUnloaded), std::move(progression)));
}

// The name and callbacks are taken by value because the coroutine outlives the LoadScene call once
// it suspends; a reference to the caller's string could dangle by the next frame.
engine::Routine EngineSceneService::LoadRoutine(std::string sceneName, Callback onLoaded, Progression progression) {
    const auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    // The check comes before the report, so an operation that is already done reports no progress
    // and no final value is sent.
    while (!operation->isDone()) {
        if (progression) progression(operation->progress());
        co_await engine::WaitNextFrame();
    }
    // When the lookup gives null, no entities are created but onLoaded still runs.
    if (engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName)) {
        GameContext& game = Contexts::sharedInstance().game();
        for (engine::SceneObject* root : scene->rootObjects()) InitializeObject(*root, game);
    }
    if (onLoaded) onLoaded();
}

engine::Routine EngineSceneService::UnloadRoutine(std::string sceneName, Callback onUnloaded, Progression progression) {
    const auto operation = engine::SceneManager::UnloadSceneAsync(sceneName);
    while (!operation->isDone()) {
        if (progression) progression(operation->progress());
        co_await engine::WaitNextFrame();
    }
    if (onUnloaded) onUnloaded();
}

void EngineSceneService::InitializeObject(engine::SceneObject& object, GameContext& context) {
    const auto behaviours = object.GetBehaviours<IEntityBehaviour>();
    if (!behaviours.empty()) {
        GameEntity* entity = context.CreateEntity();
        for (IEntityBehaviour* b : behaviours) b->Initialize(*entity);
    }
    // Children are visited even when this object had no entity behaviours and got no entity.
    for (engine::SceneObject* child : object.children()) InitializeObject(*child, context);
}
