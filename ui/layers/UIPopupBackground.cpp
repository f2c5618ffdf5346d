/*
 * Turns clicks on a button into at most one run of a stored callback: Show stores it, the first
 * click uses it up, and further clicks do nothing until the next Show.
 */
#include "ui/layers/UIPopupBackground.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "ui/framework/UIScenePaths.h"

void UIPopupBackground::Show(std::function<void()> callback) {
    onBackgroundClicked = std::move(callback);
    sceneObject().SetActive(true);
}

void UIPopupBackground::Hide() {
    onBackgroundClicked = nullptr;
    sceneObject().SetActive(false);
}

void UIPopupBackground::Awake() {
    if (!button) {
        engine::SceneObject* holder = FindUIObject(sceneObject(), buttonPath_);
        button = holder ? holder->GetBehaviour<engine::Button>() : nullptr;
    }
    if (!button) {
        engine::Log::Error(fmt::format("UIPopupBackground on \"{}\" has no button", name()));
        return;
    }
    // OnDestroy unsubscribes from the button remembered here, not from the public `button`, which
    // may point elsewhere by then.
    subscribed_ = button;
    clickHandle_ = button->onClick.AddListener([this] { OnClicked(); });
}

void UIPopupBackground::OnDestroy() {
    if (engine::Button* b = subscribed_.get()) b->onClick.RemoveListener(clickHandle_);
    subscribed_.reset();
}

void UIPopupBackground::OnClicked() {
    // Empty the member before the call: hiding a popup can lead back to Show, and clearing
    // afterwards would erase the callback stored there.
    std::function<void()> callback = std::move(onBackgroundClicked);
    onBackgroundClicked = nullptr;
    if (callback) callback();
}
