#pragma once
// The background behind the top-most popup that wants one; a click on it runs the callback of the
// latest Show once (the popup layer hides that popup with it).
// In a template: {"type": "UIPopupBackground", "button": "path"} (as UIScenePaths.h reads it; empty: its
// own object).
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiControls.h"

class UIPopupBackground : public engine::Behaviour {
public:
    // The clickable area; found when the background wakes if not set.
    engine::Button* button = nullptr;

    // Stores the click callback (may be empty) and activates the object.
    virtual void Show(std::function<void()> onBackgroundClicked);
    // Clears the callback and deactivates the object.
    virtual void Hide();

    void SetButtonPath(std::string path) { buttonPath_ = std::move(path); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Takes the stored callback, clears it and runs it when it was set.
    void OnClicked();

    std::function<void()> onBackgroundClicked;

private:
    std::string buttonPath_;
    engine::ObjectRef<engine::Button> subscribed_;
    int clickHandle_ = 0;
};
