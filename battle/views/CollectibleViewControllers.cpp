/*
 * Keeps a gold pickup's collider in step with its flight. Show resets the state and listens, the
 * collect event turns the collider off and sets flying_, and LateUpdate polls for the component's
 * removal to turn it on again.
 */
#include "battle/views/CollectibleViewControllers.h"

void CollectibleProductViewController::Show() {
    GameElementViewController::Show();
    if (engine::SpriteRenderer* r = sprite()) r->sortingOrder = SORTING_ORDER;
    if (engine::Collider2D* c = collider()) c->enabled(true);
    flying_ = false;
    // Show may run again without a Hide, so the former registration is dropped before a new one is
    // added.
    StopListening();
    if (GameEntity* entity = gameEntity()) {
        entity->AddCollectCollectibleProductListener(static_cast<ICollectCollectibleProductListener*>(this));
        // Remembers the entity listened to, so the removal does not depend on what gameEntity()
        // returns later.
        collectListening_ = entity;
    }
}

void CollectibleProductViewController::Hide() {
    StopListening();
    GameElementViewController::Hide();
}

void CollectibleProductViewController::StopListening() {
    if (GameEntity* entity = collectListening_.get();
        entity != nullptr && entity->hasCollectCollectibleProductListener())
        entity->RemoveCollectCollectibleProductListener(static_cast<ICollectCollectibleProductListener*>(this));
    collectListening_.reset();
}

void CollectibleProductViewController::OnCollectCollectibleProduct(GameEntity* /*entity*/, GameEntity* /*targetEntity*/,
                                                                   int /*targetEntityCreationIndex*/,
                                                                   float /*dirMul*/) {
    if (engine::Collider2D* c = collider()) c->enabled(false);
    flying_ = true;
}

void CollectibleProductViewController::LateUpdate() {
    if (!flying_) return;
    GameEntity* entity = gameEntity();
    // With no entity the flag stays set and the collider off, until the next Show resets both.
    if (entity == nullptr || entity->hasCollectCollectibleProduct()) return;
    flying_ = false;
    if (engine::Collider2D* c = collider()) c->enabled(true);
}

void CollectibleProductViewController::OnDestroy() {
    StopListening();
    GameElementViewController::OnDestroy();
}
