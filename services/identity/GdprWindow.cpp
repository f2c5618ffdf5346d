/*
 * Turns the panel choices of the menu into active states of scene objects, and passes button
 * clicks back to the menu. Show drives the root, the two panels and the window's own event system
 * together. Templates refer to the behaviour and its button methods by name, through the
 * registrations at the end.
 */
#include "services/identity/GdprWindow.h"

#include <fmt/format.h>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "services/identity/GdprMenu.h"

void GdprWindow::Show(bool window, bool consent, bool privacy) {
    // Panels are set before the root, so the window does not come up with the panels of an earlier
    // call.
    ShowPanel(consentTransform, consent);
    ShowPanel(privacyTransform, privacy);
    engine::SceneObject& root = sceneObject();
    engine::EventSystem* own = root.GetBehaviourInChildren<engine::EventSystem>(true);
    if (!window || !own) {
        root.SetActive(window);
        return;
    }
    // Our own event system only while no other is on: with the UI scene loaded, its event system
    // sends the pointer to every canvas, this one's too.
    own->enabled(false);
    // With its own system switched off first, current() below can report only another one. A
    // repeated Show therefore does not mistake the window's own system for a foreign one.
    root.SetActive(true);
    own->enabled(engine::EventSystem::current() == nullptr);
}

void GdprWindow::ShowPanel(const std::string& path, bool active) {
    engine::SceneObject* panel = sceneObject().Find(path);
    if (!panel) {
        // A missing panel does not stop Show: the other panel and the root are still set.
        engine::Log::Error(fmt::format("The consent window has no panel \"{}\"", path));
        return;
    }
    panel->SetActive(active);
}

void GdprWindow::OnTermsButton() {
    if (menu_) menu_->OnTermsButton();
}

void GdprWindow::OnPrivacyButton() {
    if (menu_) menu_->OnPrivacyButton();
}

void GdprWindow::OnAcceptButton() {
    if (menu_) menu_->OnAcceptButton();
}

void GdprWindow::OnCloseButton() {
    if (menu_) menu_->OnCloseButton();
}

void GdprWindow::OnDeleteButton() {
    if (menu_) menu_->OnDeleteButton();
}

void RegisterGdprWindowBehaviours() {
    using engine::PersistentCalls;
    // The present values serve as fallbacks, so "Consent" and "Privacy" stand when the template
    // leaves the fields out.
    engine::BehaviourRegistry::Register<GdprWindow>("GdprWindow", [](GdprWindow& w, const engine::TemplateFields& f) {
        w.consentTransform = f.String("consentTransform", w.consentTransform);
        w.privacyTransform = f.String("privacyTransform", w.privacyTransform);
    });
    PersistentCalls::Register<GdprWindow, &GdprWindow::OnTermsButton>("GdprWindow", "OnTermsButton");
    PersistentCalls::Register<GdprWindow, &GdprWindow::OnPrivacyButton>("GdprWindow", "OnPrivacyButton");
    PersistentCalls::Register<GdprWindow, &GdprWindow::OnAcceptButton>("GdprWindow", "OnAcceptButton");
    PersistentCalls::Register<GdprWindow, &GdprWindow::OnCloseButton>("GdprWindow", "OnCloseButton");
    PersistentCalls::Register<GdprWindow, &GdprWindow::OnDeleteButton>("GdprWindow", "OnDeleteButton");
}
