#pragma once
// Scene loading through the engine's scenes, run as routines on the application host. Once a
// scene is loaded, each of its objects that carries entity behaviours gets one new game entity,
// shared by those behaviours.
#include <memory>
#include <string>

#include "core/gameservices/ISceneService.h"
#include "core/services/AbstractService.h"
#include "core/services/IHostService.h"
#include "ecs/gen/GameFwd.gen.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

class EngineSceneService : public AbstractService, public ISceneService {
public:
    explicit EngineSceneService(std::shared_ptr<IHostService> host);

    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    // Start the routine on the host and return; its first step runs inside the call. A name the
    // engine does not know ends the routine with the engine's exception logged.
    void LoadScene(const std::string& sceneName, Callback onLoaded, Progression progression) override;
    void UnloadScene(const std::string& sceneName, Callback onUnloaded, Progression progression) override;

    // Every object of the tree, active or not, pre-order: the object's entity behaviours, when it
    // has any, are initialised in component order with one new entity of `context`.
    static void InitializeObject(engine::SceneObject& object, GameContext& context);

private:
    static engine::Routine LoadRoutine(std::string sceneName, Callback onLoaded, Progression progression);
    static engine::Routine UnloadRoutine(std::string sceneName, Callback onUnloaded, Progression progression);

    std::shared_ptr<IHostService> host_;
};
