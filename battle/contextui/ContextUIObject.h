#pragma once
// The widgets that follow battle entities on the interface canvas: the behaviour at the root of
// every widget template and its kinds for the hero, an enemy and a minion; the anchor a view
// template sets on its entity; and the UI module whose own node holds every widget.
#include "core/gameservices/IEventListener.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIModule.h"

class ContextUIObject : public engine::Behaviour {
public:
    // The rectangle the placement is measured in: the nearest one from the widget's own object
    // upwards. A widget template's root stretches over the module, so it spans the canvas.
    engine::RectTransform* contextParent = nullptr;
    ecs::EntityRef<GameEntity> gameEntity;
    engine::RectTransform* rectTransform = nullptr;

    // Places the widget at a viewport point of its owner.
    virtual void RePosition(engine::Vector2 viewportPoint);
    virtual void OnShow() {}
    virtual void OnHide() {}

    // Serves `entity`: takes the rectangles, activates the widget and calls OnShow.
    void Show(GameEntity& entity);
    void Hide() { OnHide(); }
};

class HeroContextUIObject : public ContextUIObject {};

// Initialises the enemy health bar on its own object with the owner.
class EnemyContextUIObject : public ContextUIObject {
public:
    void OnShow() override;
};

// Initialises the minion health bar on its own object with the owner.
class MinionContextUIObject : public ContextUIObject {
public:
    void OnShow() override;
};

// On a view template: where on the entity its widgets point, relative to its position.
class ContextUIAnchorObject : public engine::Behaviour, public IEventListener {
public:
    engine::Vector3 position{};

    void RegisterListeners(GameEntity& entity) override;
    void DeregisterListeners(GameEntity&) override {}
};

// The module whose own node (Parent) holds every widget shown.
class ContextUIModule : public UIModule {
public:
    engine::SceneObject& Parent() { return sceneObject(); }
    void Initialize() override {}
    void Destroy() override {}
};
