#pragma once
// A popup: a frame the popup layer keeps on its stack, whose top has the focus.
// UIPopup<> is the popup over UIPopupProperties.
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIFrame.h"

// The frames the control module registers with its popup layer.
class IUIPopup {
public:
    virtual ~IUIPopup() = default;
    virtual void LoseFocus() = 0;
    virtual void Focus() = 0;
};

template <class T = UIPopupProperties>
class UIPopup : public UIFrame<T>, public IUIPopup {
    static_assert(std::is_base_of_v<UIPopupProperties, T>, "a popup's properties derive from UIPopupProperties");

public:
    // Hides this popup through its control module, by its own id (nothing before it is initialised).
    void Close() {
        if (this->manager) this->manager->HidePopup(this->id);
    }
    // Another popup was shown on top of this one.
    void LoseFocus() override { OnFocusLost(); }
    // This popup is the top again: the one above it finished hiding.
    void Focus() override { OnFocus(); }

protected:
    virtual void OnFocus() {}
    virtual void OnFocusLost() {}
};
