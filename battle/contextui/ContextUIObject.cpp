/*
 * Connects a pooled widget to the entity it serves and turns viewport points into canvas
 * positions. Show must run before RePosition, which does nothing until both rectangles are known.
 */
#include "battle/contextui/ContextUIObject.h"

#include "battle/views/EnemyViewModel.h"
#include "battle/views/MinionViewModel.h"

namespace {

engine::RectTransform* NearestRect(const engine::SceneObject& from) {
    for (const engine::SceneObject* o = &from; o != nullptr; o = o->parent())
        if (engine::RectTransform* rect = engine::RectTransform::Of(*o)) return rect;
    return nullptr;
}

}  // namespace

void ContextUIObject::Show(GameEntity& entity) {
    // The search starts at the widget itself, so a root with its own rectangle is measured against
    // that one.
    contextParent = NearestRect(sceneObject());
    gameEntity = &entity;
    rectTransform = engine::RectTransform::Of(sceneObject());
    sceneObject().SetActive(true);
    // Called last, because the overrides read gameEntity.
    OnShow();
}

void ContextUIObject::RePosition(engine::Vector2 viewportPoint) {
    if (rectTransform == nullptr || contextParent == nullptr) return;
    const engine::Rect area = contextParent->rect();
    // Offsets count from the centre: on a 1080 x 1920 area, the viewport point (0.75, 0.5) gives
    // (270, 0).
    rectTransform->anchoredPosition({(viewportPoint.x - 0.5f) * area.width, (viewportPoint.y - 0.5f) * area.height});
}

void EnemyContextUIObject::OnShow() {
    if (GameEntity* owner = gameEntity.get())
        if (auto* model = GetBehaviour<EnemyViewModel>()) model->Initialize(*owner);
}

void MinionContextUIObject::OnShow() {
    if (GameEntity* owner = gameEntity.get())
        if (auto* model = GetBehaviour<MinionViewModel>()) model->Initialize(*owner);
}

void ContextUIAnchorObject::RegisterListeners(GameEntity& entity) { entity.ReplaceContextUIAnchor(position); }
