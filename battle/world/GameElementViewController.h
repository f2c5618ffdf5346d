#pragma once
// The base of the battle's entity views: while linked it follows its entity's Position, Scale and
// Rotation, and it goes back to the view pool when the entity is destroyed or drops its view.
#include "core/gameservices/IEventListener.h"
#include "core/gameservices/ViewController.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/ecs/EntityRef.h"

class GameElementViewController : public ViewController,
                                  public IPositionListener,
                                  public IScaleListener,
                                  public IRotationListener,
                                  public IDestroyedListener,
                                  public IEventListener,
                                  public IDestroyViewListener {
public:
    // The entity whose listeners this view registered, none once that entity is gone.
    GameEntity* gameEntity() const { return gameEntity_.get(); }

    // Shows the object only when its entity link holds an entity.
    void Show() override;

    // Listens to the entity's position, scale, rotation, destroyed and destroy-view events, applies
    // the current Position, Scale and Rotation at once, and remembers the entity.
    void RegisterListeners(GameEntity& entity) override;
    // Has the view service take this view back.
    virtual void Hide();
    void OnPosition(GameEntity* entity, Vector3 value) override;
    void OnDestroyed(GameEntity* entity) override;
    // Stops listening (lists it is not in are left alone); a listener list left empty loses its
    // component.
    void DeregisterListeners(GameEntity& entity) override;
    void OnDestroyView(GameEntity* entity) override;

    void OnScale(GameEntity* entity, Vector3 value) final;
    void OnRotation(GameEntity* entity, Vector3 value) final;

protected:
    // A view destroyed while it listens leaves no listener behind on its entity.
    void OnDestroy() override;

private:
    ecs::EntityRef<GameEntity> gameEntity_;
    // The entity whose listener lists hold this view, none once they no longer do.
    ecs::EntityRef<GameEntity> listening_;
};
