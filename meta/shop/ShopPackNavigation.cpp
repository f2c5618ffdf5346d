/*
 * Keeps a pack index and slides the list's content to it. The move methods change the index and
 * set up a start and target position; Update then carries the content between them frame by frame.
 * While a move runs, further presses are ignored, so the index and the target stay in step.
 */
#include "meta/shop/ShopPackNavigation.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "ui/easing/Easing.h"

namespace {

// The content the list lays its packs out in: the controller's object.
engine::RectTransform* ContentOf(const engine::ObjectRef<ListController>& list) {
    return list ? engine::RectTransform::Of(list->sceneObject()) : nullptr;
}

}  // namespace

// Returns to the first pack at once and drops a running move. The buttons wait for the next
// Update, so packs added to the list in between are counted.
void ShopPackNavigation::OnEnable() {
    currentIndex = 0;
    currentAnim = false;
    if (engine::RectTransform* content = ContentOf(listController))
        content->anchoredPosition({0.0f, content->anchoredPosition().y});
    updateButtonsNextFrame_ = true;
}

void ShopPackNavigation::MoveLeft() {
    if (currentAnim) return;
    --currentIndex;
    StartMove();
    UpdateButtons();
}

void ShopPackNavigation::MoveRight() {
    if (currentAnim) return;
    ++currentIndex;
    StartMove();
    UpdateButtons();
}

void ShopPackNavigation::StartMove() {
    engine::RectTransform* content = ContentOf(listController);
    if (content == nullptr || currentIndex < 0 || currentIndex >= listController->Length()) return;
    engine::SceneObject* pack = (*listController)[currentIndex].SceneObject();
    const engine::RectTransform* rect = pack != nullptr ? engine::RectTransform::Of(*pack) : nullptr;
    if (rect == nullptr) return;
    startX_ = content->anchoredPosition().x;
    // Moving the content by the pack's negated offset brings the pack to the origin: a pack at x =
    // 640 needs the content at -640.
    targetX_ = -rect->anchoredPosition().x;
    elapsed_ = 0.0f;
    currentAnim = true;
}

// With three packs, index 0 shows only the right button, 1 shows both and 2 only the left. Without
// a list the length is 0 and the right button is hidden.
void ShopPackNavigation::UpdateButtons() {
    const int length = listController ? listController->Length() : 0;
    if (leftButton) leftButton->SetActive(currentIndex > 0);
    if (rightButton) rightButton->SetActive(currentIndex < length - 1);
}

void ShopPackNavigation::Update() {
    if (updateButtonsNextFrame_) {
        updateButtonsNextFrame_ = false;
        UpdateButtons();
    }
    if (!currentAnim) return;
    engine::RectTransform* content = ContentOf(listController);
    if (content == nullptr) {
        currentAnim = false;
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    const float y = content->anchoredPosition().y;
    // Ends exactly on the target, since a frame rarely lands on the full duration.
    if (elapsed_ >= MOVE_SECONDS) {
        content->anchoredPosition({targetX_, y});
        currentAnim = false;
        return;
    }
    // Halfway, at 0.25 s, the quadratic ease-out gives 0.75, so a move from 0 to -640 stands at
    // -480.
    const float t = Easing::QuadOut(0.0f, 1.0f, elapsed_ / MOVE_SECONDS);
    content->anchoredPosition({startX_ + t * (targetX_ - startX_), y});
}
