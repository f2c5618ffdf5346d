#pragma once
// The views of what lies on the battlefield to be picked up, and of the fireball. The gold
// pickup's collider is what the range queries find: it is off while the pickup flies to its
// collector and on again once the flight is over without it being taken.
#include "battle/views/ViewParts.h"
#include "battle/world/GameElementViewController.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Physics2D.h"

class CollectibleProductViewController : public GameElementViewController, public ICollectCollectibleProductListener {
public:
    static constexpr int SORTING_ORDER = 10;

    // Parts named by the template (none: the first of their kind in or below the view).
    views::Part<engine::SpriteRenderer> spriteRenderer;
    views::Part<engine::Collider2D> collider2D;
    float targetHeight = 0.0f;

    // Base, then drawn over the board, collider on, and listening for its flight.
    void Show() override;
    // Stops listening for the flight, then base.
    void Hide() override;
    // The flight to a collector begins: the range queries no longer find the pickup.
    void OnCollectCollectibleProduct(GameEntity* entity, GameEntity* targetEntity, int targetEntityCreationIndex,
                                     float dirMul) override;

    engine::SpriteRenderer* sprite() { return spriteRenderer.Get(sceneObject(), "CollectibleProduct", "sprite"); }
    engine::Collider2D* collider() { return collider2D.Get(sceneObject(), "CollectibleProduct", "collider"); }

protected:
    // A flight that ended without the pickup being taken (its collector gone) leaves it free
    // again: its collider comes back on in the frame CollectCollectibleProduct went away.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StopListening();

    ecs::EntityRef<GameEntity> collectListening_;
    bool flying_ = false;
};

class CollectibleGoldViewController : public GameElementViewController {};

class FireballViewController : public GameElementViewController {};
