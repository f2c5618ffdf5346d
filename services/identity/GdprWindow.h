#pragma once
// The drawn consent window: the behaviour on the root of the window template. It shows the panels
// that its GdprMenu asks for and hands the clicks of the template's five buttons to the menu's
// handlers. While no other event system is on, the window's own one takes the pointer, so that its
// buttons answer before the UI scene (and its event system) exists.
#include <string>

#include "platform/engine/SceneObject.h"

class GdprMenu;

class GdprWindow : public engine::Behaviour {
public:
    // The panels, as paths of child names under the window's root.
    std::string consentTransform = "Consent";
    std::string privacyTransform = "Privacy";

    // The menu whose handlers the buttons call (none: the buttons do nothing).
    void Bind(GdprMenu* menu) { menu_ = menu; }
    GdprMenu* menu() const { return menu_; }

    // Sets the window's active state and that of its two panels; a missing panel is logged.
    void Show(bool window, bool consent, bool privacy);

    void OnTermsButton();
    void OnPrivacyButton();
    void OnAcceptButton();
    void OnCloseButton();
    void OnDeleteButton();

private:
    void ShowPanel(const std::string& path, bool active);
    GdprMenu* menu_ = nullptr;
};

// The template type "GdprWindow" (fields "consentTransform", "privacyTransform") and its five
// button methods.
void RegisterGdprWindowBehaviours();
