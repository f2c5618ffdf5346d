/*
 * Drives widget views from four collectors that Cleanup drains in a fixed order: placement first,
 * then ended owners, then ended widgets. Two components on the widget entity hold its state:
 * OnScreen says that its owner was on screen at the last placement, and ActiveContextUIView points
 * to the pooled view in use. UpdateOwner sets and clears both, while HideWidget is the one way a
 * view goes back to the pool.
 */
#include "battle/contextui/ContextUISystem.h"

#include <fmt/format.h>

#include "battle/camera/CameraController.h"
#include "core/logging/Dbg.h"
#include "core/pools/SceneObjectPool.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "platform/engine/Camera.h"
#include "battle/contextui/ContextUIExtensions.h"
#include "battle/contextui/ContextUIObject.h"
#include "ui/framework/UIManager.h"

namespace {

engine::SceneObject* ModuleParent() {
    if (UIManager::instance() == nullptr) return nullptr;
    ContextUIModule* module = UIManager::GetModule<ContextUIModule>();
    return module != nullptr ? &module->Parent() : nullptr;
}

// The collected entities, copied: handling them changes what the collectors gather.
void Collected(ecs::Collector<GameEntity>& collector, std::vector<GameEntity*>& out) {
    out.clear();
    for (GameEntity* e : collector) out.push_back(e);
}

}  // namespace

// The module's node is looked up once, here, so UIManager and its ContextUIModule must exist
// before this system is made; otherwise parent_ stays null.
ContextUISystem::ContextUISystem(Contexts& contexts)
    : gameContext_(contexts.game()), parent_(ModuleParent()), pool_(SceneObjectPool::Instance()) {}

bool ContextUISystem::IsOnScreen(Vector2 v) {
    // Both ends are excluded: with a margin of 0.1, x = 1.05 counts as on screen and x = 1.1 does
    // not.
    return -SCREEN_MARGIN < v.x && v.x < 1.0f + SCREEN_MARGIN && -SCREEN_MARGIN < v.y && v.y < 1.0f + SCREEN_MARGIN;
}

engine::Camera* ContextUISystem::Camera() {
    // Asked for again on each call while there is none, so a UI camera that appears after
    // Initialize is still found.
    if (camera_ == nullptr) camera_ = CameraController::UICamera();
    return camera_;
}

void ContextUISystem::Initialize() {
    camera_ = CameraController::UICamera();
    using M = GameMatcher;
    // Position is not required here, so a camera move also reaches owners without one, and
    // UpdateOwner warns about them.
    owners_ = &gameContext_.GetGroup(ecs::AllOf(M::AssignedContextUIs()).NoneOf(M::Destroyed(), M::DestroyView()));
    movedOwners_ = gameContext_.CreateCollector(
        ecs::AllOf(M::AssignedContextUIs(), M::Position()).NoneOf(M::Destroyed(), M::DestroyView()));
    movedCamera_ = gameContext_.CreateCollector(ecs::AllOf(M::Camera(), M::Position()));
    endedOwners_ =
        gameContext_.CreateCollector(ecs::AllOf(M::AssignedContextUIs()).AnyOf(M::Destroyed(), M::DestroyView()));
    // Limited to widgets with a view: one that ends while off screen has nothing to give back.
    endedWidgets_ = gameContext_.CreateCollector(
        ecs::AllOf(M::ContextUIObject(), M::ActiveContextUIView()).AnyOf(M::Destroyed(), M::DestroyView()));
}

void ContextUISystem::Cleanup() {
    // The collectors exist only once Initialize has run.
    if (!movedOwners_) return;
    bool allDone = false;
    if (movedCamera_->count() > 0) {
        for (GameEntity* owner : owners_->GetEntities(buffer_)) UpdateOwner(*owner);
        movedCamera_->ClearCollectedEntities();
        // The moved owners are part of owners_, so they have just been placed and the next step
        // only clears their collector.
        allDone = true;
    }
    if (movedOwners_->count() > 0) {
        if (!allDone) {
            Collected(*movedOwners_, buffer_);
            for (GameEntity* owner : buffer_) UpdateOwner(*owner);
        }
        movedOwners_->ClearCollectedEntities();
    }
    if (endedOwners_->count() > 0) {
        Collected(*endedOwners_, buffer_);
        for (GameEntity* owner : buffer_) {
            if (!owner->hasAssignedContextUIs() || !owner->assignedContextUIs().data) continue;
            // Copied because RemoveContextUI erases from this same list while the loop runs.
            const std::vector<ContextUIData> items = *owner->assignedContextUIs().data;
            // Going backwards matches RemoveContextUI, which takes the last item of a path, so
            // each call removes exactly the item the loop is on.
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                ContextUIExtensions::RemoveContextUI(*owner, it->pathToPrefab);
        }
        endedOwners_->ClearCollectedEntities();
    }
    // Has to follow the step above: the widgets flagged there are collected here and lose their
    // views in the same pass.
    if (endedWidgets_->count() > 0) {
        Collected(*endedWidgets_, buffer_);
        for (GameEntity* widget : buffer_)
            if (widget->hasActiveContextUIView()) HideWidget(*widget);
        endedWidgets_->ClearCollectedEntities();
    }
}

void ContextUISystem::HideWidget(GameEntity& widget) {
    if (ContextUIObject* view = widget.activeContextUIView().view) {
        view->OnHide();
        pool_.PoolSceneObject(&view->sceneObject());
    }
    // Removed last, since the view pointer is read from this component.
    widget.RemoveActiveContextUIView();
}

void ContextUISystem::UpdateOwner(GameEntity& owner) {
    if (!owner.hasAssignedContextUIs() || !owner.hasPosition() || !owner.assignedContextUIs().data) {
        Dbg::LogWarning<ContextUISystem>(fmt::format("Invalid entity {}", owner.ToString()));
        return;
    }
    engine::Camera* camera = Camera();
    if (camera == nullptr) return;
    // The anchor shifts the projected point: an owner at (1, 2, 0) with an offset of (0, 1, 0) is
    // placed as if at (1, 3, 0).
    const Vector3 offset = owner.hasContextUIAnchor() ? owner.contextUIAnchor().offset : Vector3{};
    const Vector3 v3 = camera->WorldToViewportPoint(owner.position().value + offset);
    const Vector2 v{v3.x, v3.y};
    const bool onScreen = IsOnScreen(v);
    // A copy: showing a widget may not change the list, but a widget's view callbacks could.
    const std::vector<ContextUIData> items = *owner.assignedContextUIs().data;
    for (const ContextUIData& item : items) {
        GameEntity* widget = ContextsExtensions::GetEntityWithUniqueId(gameContext_, item.uid);
        // A widget entity that is gone is skipped.
        if (widget == nullptr || !widget->hasContextUIObject()) continue;
        if (onScreen) {
            // Already marked as on screen, so the view is only moved and nothing is taken from the
            // pool.
            if (widget->hasOnScreen()) {
                widget->ReplaceOnScreen(v);
                if (widget->hasActiveContextUIView() && widget->activeContextUIView().view)
                    widget->activeContextUIView().view->RePosition(v);
                continue;
            }
            // Marked before the view is fetched. If the template yields no usable view, later
            // passes take the branch above, and the pool is not asked again until the owner has
            // left the screen and come back.
            widget->AddOnScreen(v);
            engine::SceneObject* instance = pool_.GetSceneObject(widget->contextUIObject().pathToPrefab);
            if (instance == nullptr) continue;
            ContextUIObject* view = instance->GetBehaviour<ContextUIObject>();
            if (view == nullptr) {
                Dbg::LogWarning<ContextUISystem>("The widget " + widget->contextUIObject().pathToPrefab +
                                                 " has no ContextUIObject at its root");
                pool_.PoolSceneObject(instance);
                continue;
            }
            // Parented before Show, whose search for a rectangle may climb to the parent. Scale
            // and rotation are reset so that nothing from an earlier use of the instance carries
            // over.
            instance->SetParent(parent_.get(), false);
            instance->transform().localScale({1.0f, 1.0f, 1.0f});
            instance->transform().localRotation(engine::Quaternion::identity());
            view->Show(owner);
            // Comes after Show, which sets the rectangles this call needs.
            view->RePosition(v);
            widget->AddActiveContextUIView(view);
        } else if (widget->hasOnScreen()) {
            widget->RemoveOnScreen();
            if (widget->hasActiveContextUIView()) HideWidget(*widget);
        }
    }
}

void ContextUISystem::TearDown() {
    if (movedOwners_) movedOwners_->Deactivate();
    if (movedCamera_) movedCamera_->Deactivate();
}
