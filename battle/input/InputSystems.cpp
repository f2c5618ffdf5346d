/*
 * Implements the tap and drag systems, which judge a touch by its squared screen distance from
 * where it went down. A down stores the unique id of the entity hit rather than a pointer, and
 * later steps look it up again, so an entity that has vanished meanwhile is passed over. Taps are
 * given up once the distance reaches the threshold and drags start beyond it, so an update that
 * starts a drag also rules out the tap. Results leave as flags and components on the entity.
 */
#include "battle/input/BlockedExtensions.h"
#include "battle/input/DragInputSystem.h"
#include "battle/input/InputExtensions.h"
#include "battle/input/TapInputSystem.h"
#include "core/constants/Constants.h"
#include "core/gameservices/ITimeService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "platform/engine/Fingers.h"
#include "platform/engine/Time.h"
#include "tutorial/events/TutorialEvents.h"

namespace {

// Saves the square root, so whatever it is compared with must be squared too.
float SquaredDistance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The world point under a screen point through the game camera; the origin while there is none.
Vector3 WorldPointOf(GameContext& game, Vector2 screenPosition) {
    GameEntity* camera = game.cameraEntity();
    return camera == nullptr ? Vector3{} : InputExtensions::GetWorldPosition(*camera, screenPosition);
}

// The first entity under the point that has the flag and is not blocked.
GameEntity* HitFlagged(GameContext& game, Vector2 screenPosition, bool (GameEntity::*flag)() const, float radius) {
    const Vector3 world = WorldPointOf(game, screenPosition);
    // A blocked entity is skipped and does not end the search, so an unblocked one overlapping it
    // can still be hit.
    return InputExtensions::GetObject(
        {world.x, world.y}, [flag](GameEntity& e) { return (e.*flag)() && !e.hasBlocked(); }, radius);
}

}  // namespace

TapInputSystem::TapInputSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), gameContext_(contexts.game()), timeService_(GameServices::Time()) {}

void TapInputSystem::OnDown(InputEntity& inputEntity) {
    const Vector2 p = inputEntity.inputData().screenPosition;
    const bool overUi = engine::TouchInput::IsScreenPointOverUi(p);
    GameEntity* tappable = HitFlagged(gameContext_, p, &GameEntity::isTappable, HIT_RADIUS);
    // An entity without a unique id cannot be tracked, as OnUp finds it again by that id.
    if (tappable != nullptr && tappable->hasUniqueId() && !overUi) {
        startScreenPosition_ = p;
        currentUid_ = tappable->uniqueId().id;
        trackDragging_ = true;
        downTime_ = engine::Time::unscaledTime();
    }
    // This does not depend on the hit above: a touch that may become a tap asks for a dash as
    // well.
    if (!overUi) gameContext_.CreateEntity()->isDash(true);
    TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(TUTORIAL_TAP_ID));
}

void TapInputSystem::OnUpdate(InputEntity& inputEntity) {
    if (!trackDragging_) return;
    // Tracking is not resumed within a touch, so a finger that wanders off and returns no longer
    // taps.
    if (SquaredDistance(inputEntity.inputData().screenPosition, startScreenPosition_) >=
        Constants::Input::DRAG_THRESHOLD_SQR())
        trackDragging_ = false;
}

void TapInputSystem::OnUp(InputEntity& inputEntity) {
    const Vector2 p = inputEntity.inputData().screenPosition;
    // The distance is checked again because the up has its own position, which no update need have
    // reported, as when another finger ends the touch. A hold of exactly 0.5 s still passes.
    if (trackDragging_ && engine::Time::unscaledTime() - downTime_ <= MAX_TAP_DURATION &&
        SquaredDistance(p, startScreenPosition_) < Constants::Input::DRAG_THRESHOLD_SQR()) {
        if (GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(gameContext_, currentUid_)) {
            entity->isTapped(true);
            doubleTapTimer_ = 0.0f;
            if (!previousUid_.empty() && previousUid_ == currentUid_) {
                entity->isDoubleTapped(true);
                // Clearing both ids makes the assignment below store an empty one, so the next tap
                // starts a new pair: four quick taps give tap, double, tap, double.
                previousUid_.clear();
                currentUid_.clear();
            }
            previousUid_ = currentUid_;
        }
    }
    trackDragging_ = false;
    currentUid_.clear();
}

void TapInputSystem::OnExecute() {
    if (previousUid_.empty()) return;
    // Execute calls this after OnUp, so the frame of the first tap already counts towards the
    // window. Without a time service the timer stands still and the window stays open.
    doubleTapTimer_ += timeService_ ? timeService_->DeltaTime() : 0.0f;
    if (doubleTapTimer_ > Constants::Input::DOUBLE_TAP_TIME_THRESHOLD) {
        doubleTapTimer_ = 0.0f;
        previousUid_.clear();
    }
}

DragInputSystem::DragInputSystem(Contexts& contexts) : AbstractInputSystem(contexts), gameContext_(contexts.game()) {}

Vector3 DragInputSystem::WorldPoint(Vector2 screenPosition) { return WorldPointOf(gameContext_, screenPosition); }

GameEntity* DragInputSystem::Current() {
    return currentUid_.empty() ? nullptr : ContextsExtensions::GetEntityWithUniqueId(gameContext_, currentUid_);
}

// Leaves dragging_ alone: OnUp resets it before calling this, and OnUpdate calls this while it is
// still false.
void DragInputSystem::Forget() {
    trackDragging_ = false;
    currentUid_.clear();
}

void DragInputSystem::OnDown(InputEntity& inputEntity) {
    const Vector2 p = inputEntity.inputData().screenPosition;
    GameEntity* draggable = HitFlagged(gameContext_, p, &GameEntity::isDraggable, HIT_RADIUS);
    if (draggable == nullptr || !draggable->hasUniqueId() || engine::TouchInput::IsScreenPointOverUi(p)) return;
    startScreenPosition_ = p;
    trackDragging_ = true;
    currentUid_ = draggable->uniqueId().id;
}

void DragInputSystem::OnUpdate(InputEntity& inputEntity) {
    if (!trackDragging_) return;
    const Vector2 p = inputEntity.inputData().screenPosition;
    // The test of dragging_ limits the pickup to one per drag, and once it is set the finger may
    // come back inside the threshold without ending the drag.
    if (SquaredDistance(p, startScreenPosition_) > Constants::Input::DRAG_THRESHOLD_SQR() && !dragging_) {
        GameEntity* entity = Current();
        if (entity == nullptr) {
            Forget();
            return;
        }
        entity->isPickup(true);
        dragging_ = true;
    }
    if (!dragging_) return;
    if (GameEntity* entity = Current()) {
        const Vector3 w = WorldPoint(p);
        entity->ReplaceDragging(p, {w.x, w.y});
    }
}

void DragInputSystem::OnUp(InputEntity& inputEntity) {
    // A touch that never got beyond the threshold puts nothing down and is merely forgotten.
    if (dragging_) {
        if (GameEntity* entity = Current()) {
            const Vector2 p = inputEntity.inputData().screenPosition;
            const Vector3 w = WorldPoint(p);
            entity->ReplacePutDown(p, {w.x, w.y});
            if (entity->hasDragging()) entity->RemoveDragging();
        }
        dragging_ = false;
    }
    Forget();
}
