/*
 * Loads the stored consent, builds the window from the template named in the settings and decides
 * whether the player must be asked. The service becomes INITIALIZED at once if consent is stored,
 * otherwise when SetConsent() is called, usually by the menu's Accept button. Handlers of
 * OnConsent hear the stored value at start and each later answer.
 */
#include "services/identity/GdprService.h"

#include <fmt/format.h>

#include "core/logging/Dbg.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "services/identity/GdprSettings.h"
#include "services/identity/GdprWindow.h"

GdprService::GdprService(ICorePersistenceService& corePersistence, DeleteAction deleteAction,
                         std::unique_ptr<GdprMenu> gdprMenu)
    : corePersistence_(corePersistence),
      deleteAction_(std::move(deleteAction)),
      gdprMenu_(gdprMenu ? std::move(gdprMenu) : std::make_unique<GdprMenu>()),
      settings_(GdprSettings::Instance()) {
    if (!settings_) engine::Log::Error("Could not find Orvel Gdpr Settings at Resources/OrvelGdprSettings");
}

void GdprService::OnInit() {
    Dbg::Log<GdprService>("Initialization of Gdpr Service");
    isAccepted_ = corePersistence_.Get<bool>(PERSISTENCY__IS_ACCEPTED, false);
    // Without settings there is no window to show: the service stays INITIALIZING.
    if (!settings_) return;
    // Allows ShowPrivacy() and ShowConsent() from here on. It does not depend on CreateWindow()
    // finding a template: the menu keeps its state without a drawn window.
    windowCreated_ = true;
    CreateWindow();
    gdprMenu_->Init(this);
    if (isAccepted_) {
        gdprMenu_->Hide();
        Status = ServiceStatus::INITIALIZED;
    } else {
        ShowConsent();
    }
    // On a first run this reports false while the answer is still pending; SetConsent() invokes
    // the event again with the answer.
    OnConsent.Invoke(isAccepted_);
}

void GdprService::CreateWindow() {
    if (!engine::Engine::current()) return;
    const std::string& name = settings_->windowTemplate;
    const auto made = engine::Template::Load(name);
    if (!made) {
        engine::Log::Error(fmt::format("Could not find the consent window template \"{}\"", name));
        return;
    }
    // The behaviour must be registered before Instantiate(), which needs it to build the
    // GdprWindow.
    if (!engine::BehaviourRegistry::IsRegistered("GdprWindow")) RegisterGdprWindowBehaviours();
    engine::SceneObject* object = made->Instantiate();
    GdprWindow* window = object->GetBehaviour<GdprWindow>();
    if (!window) {
        engine::Log::Error(fmt::format("The consent window template \"{}\" holds no GdprWindow", name));
        engine::Destroy(object);
        return;
    }
    // Shown during start-up, before the UI scene loads, and kept for the privacy panel after it.
    object->DontDestroyOnLoad();
    gdprMenu_->AttachWindow(window);
}

// A refusal also ends in INITIALIZED: the status says that an answer exists, not that it was yes.
// Value and status are set before the event, so handlers see the new state.
void GdprService::SetConsent(bool val) {
    isAccepted_ = val;
    corePersistence_.Set(PERSISTENCY__IS_ACCEPTED, val);
    Status = ServiceStatus::INITIALIZED;
    OnConsent.Invoke(val);
    Dbg::Log<GdprService>(std::string("Gdpr set consent => ") + (val ? "True" : "False"));
}

void GdprService::ShowPrivacy() {
    if (windowCreated_) gdprMenu_->ShowPrivacy();
}

void GdprService::ShowConsent() {
    if (windowCreated_) gdprMenu_->ShowConsent();
}

// The action keeps a reference, so `persistence` must outlive it. Both stores are emptied, and the
// emptied preferences saved, before quitting.
GdprService::DeleteAction GdprService::DeleteStoredDataAndQuit(IPersistenceService& persistence) {
    return [&persistence] {
        persistence.RemoveAll();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        engine::Application::Quit();
    };
}
