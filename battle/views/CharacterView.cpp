/*
 * Turns calls from the view's controller into animator parameters and parenting, and skips the
 * animator part when no animator is found.
 */
#include "battle/views/CharacterView.h"

void CharacterView::SetMoveStatus(bool isMoving) {
    if (engine::Animator* a = animator()) a->SetBool(movingBool, isMoving);
    // Recorded even without an animator, so IsMove still gives the last status asked for.
    move = isMoving;
}

void CharacterView::Harvest() {
    if (engine::Animator* a = animator()) a->SetTrigger(harvestTrigger);
}

void CharacterView::AddMount(engine::SceneObject& sitPosition) {
    transform().localScale(engine::Vector3::one());
    sceneObject().SetParent(&sitPosition, false);
    // Set after parenting, because a local position is relative to the current parent.
    transform().localPosition(engine::Vector3::zero());
    if (engine::Animator* a = animator()) a->SetBool(hasMountBool, true);
}

void CharacterView::RemoveMount(engine::SceneObject& container) {
    sceneObject().SetParent(&container, false);
    transform().localPosition(engine::Vector3::zero());
    if (engine::Animator* a = animator()) a->SetBool(hasMountBool, false);
}
