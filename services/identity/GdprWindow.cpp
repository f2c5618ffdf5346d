#include "services/identity/GdprWindow.h"

#include <fmt/format.h>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiEvent.h"
#include "services/identity/GdprMenu.h"

void GdprWindow::Show(bool window, bool consent, bool privacy) {
    ShowPanel(consentTransform, consent);
    ShowPanel(privacyTransform, privacy);
    engine::SceneObject& root = sceneObject();
    // An event system of the window's own only while it is shown and no other is on (before the UI
    // scene is loaded); with the UI scene's, that one sends the pointer to every canvas, this one's
    // too. Made and taken away with the need, so that the scene holds one event system at most.
    engine::EventSystem* own = ownEventSystem_.get();
    if (own) own->enabled(false);
    const bool needOwn = window && engine::EventSystem::current() == nullptr;
    if (needOwn && !own) {
        engine::SceneObject* holder = engine::SceneObject::Create("EventSystem", &root);
        own = holder->AddBehaviour<engine::EventSystem>();
        ownEventSystem_ = own;
    } else if (!needOwn && own) {
        engine::Destroy(&own->sceneObject());
        ownEventSystem_ = nullptr;
        own = nullptr;
    }
    root.SetActive(window);
    if (own) own->enabled(true);
}

void GdprWindow::ShowPanel(const std::string& path, bool active) {
    engine::SceneObject* panel = sceneObject().Find(path);
    if (!panel) {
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
