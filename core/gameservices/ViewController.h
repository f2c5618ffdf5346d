#pragma once
// The behaviour that shows an entity in the world; the View component holds it. The view service
// adds a bare one to a template copy that has none. Views of particular kinds derive from it.
#include "ecs/gen/GameFwd.gen.h"
#include "platform/engine/SceneObject.h"

class IView {
public:
    virtual ~IView() = default;
    virtual void Link(GameEntity& entity, GameContext& context) = 0;
    virtual void Show() = 0;
};

class ViewController : public engine::Behaviour, public IView {
public:
    // Links this scene object to the entity through the framework's entity link.
    void Link(GameEntity& entity, GameContext& context) override;
    // Makes the scene object active.
    void Show() override;
};
