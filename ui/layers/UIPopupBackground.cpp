#include "ui/layers/UIPopupBackground.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/UiControls.h"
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
    // The button's event removes no single listener: the listener checks that this background is
    // still there and still subscribed.
    engine::ObjectRef<UIPopupBackground> self(this);
    button->onClick.AddListener([self] {
        if (UIPopupBackground* b = self.get(); b && b->subscribed_) b->OnClicked();
    });
    subscribed_ = true;
}

void UIPopupBackground::OnDestroy() { subscribed_ = false; }

void UIPopupBackground::OnClicked() {
    std::function<void()> callback = std::move(onBackgroundClicked);
    onBackgroundClicked = nullptr;
    if (callback) callback();
}
