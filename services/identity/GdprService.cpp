#include "services/identity/GdprService.h"

#include "core/logging/Dbg.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/identity/GdprSettings.h"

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
    windowCreated_ = true;
    gdprMenu_->Init(this);
    if (isAccepted_) {
        gdprMenu_->Hide();
        Status = ServiceStatus::INITIALIZED;
    } else {
        ShowConsent();
    }
    OnConsent.Invoke(isAccepted_);
}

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

GdprService::DeleteAction GdprService::DeleteStoredDataAndQuit(IPersistenceService& persistence) {
    return [&persistence] {
        persistence.RemoveAll();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Save();
        engine::Application::Quit();
    };
}
