/*
 * Moves the finger marker with its entity and switches its sprite and trail to suit the touch.
 */
#include "battle/views/FingerTrailView.h"

void FingerTrailView::RegisterListeners(GameEntity& entity) {
    GameElementViewController::RegisterListeners(entity);
    entity.AddFingerListener(static_cast<IFingerListener*>(this));
}

void FingerTrailView::DeregisterListeners(GameEntity& entity) {
    if (entity.hasFingerListener()) entity.RemoveFingerListener(static_cast<IFingerListener*>(this));
    GameElementViewController::DeregisterListeners(entity);
}

void FingerTrailView::Show() {
    GameElementViewController::Show();
    if (engine::SpriteRenderer* sprite = tool()) sprite->enabled(false);
}

void FingerTrailView::OnPosition(GameEntity* entity, Vector3 value) {
    engine::TrailRenderer* streak = trail();
    // Measured before the base call, while the transform still holds the old position. From x 0 to
    // x 5 is a jump; from 0 to 3 is not.
    const bool jump = Vector3::Distance(value, transform().position()) > JUMP_DISTANCE;
    if (jump && streak != nullptr) streak->emitting(false);
    GameElementViewController::OnPosition(entity, value);
    // Emission resumes only once the marker is at its new place, so the gap stays undrawn.
    if (jump && streak != nullptr) streak->emitting(true);
}

void FingerTrailView::OnFinger(GameEntity* /*entity*/, bool dragging) {
    if (engine::SpriteRenderer* sprite = tool()) sprite->enabled(dragging);
}
