#pragma once
// Places the context widgets in the cleanup pass: for every owner that moved (every owner when the
// camera moved) each widget is shown from the pool while its owner is on screen, moved to the
// owner's screen point, and pooled again when the owner leaves the screen; the widgets of owners
// that end go with them.
#include <memory>
#include <vector>

#include "ecs/events/Feature.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class Contexts;
class SceneObjectPool;
namespace engine {
class Camera;
}

class ContextUISystem : public ecs::IInitializeSystem,
                        public ecs::ICleanupSystem,
                        public ecs::ITearDownSystem,
                        public INamedSystem {
public:
    // The margin around the screen, in viewport units, within which an owner still counts as on it.
    static constexpr float SCREEN_MARGIN = 0.1f;

    explicit ContextUISystem(Contexts& contexts);
    std::string_view systemName() const override { return "ContextUISystem"; }

    void Initialize() override;
    void Cleanup() override;
    void TearDown() override;

    // Whether a viewport point counts as on screen (strictly inside the margin).
    static bool IsOnScreen(Vector2 viewport);

private:
    void UpdateOwner(GameEntity& owner);
    void HideWidget(GameEntity& widget);
    engine::Camera* Camera();

    GameContext& gameContext_;
    // The context-widget module's node, taken when the system is made.
    engine::ObjectRef<engine::SceneObject> parent_;
    SceneObjectPool& pool_;
    engine::Camera* camera_ = nullptr;
    ecs::Group<GameEntity>* owners_ = nullptr;
    std::unique_ptr<ecs::Collector<GameEntity>> movedOwners_;
    std::unique_ptr<ecs::Collector<GameEntity>> movedCamera_;
    std::unique_ptr<ecs::Collector<GameEntity>> endedOwners_;
    std::unique_ptr<ecs::Collector<GameEntity>> endedWidgets_;
    std::vector<GameEntity*> buffer_;
};
