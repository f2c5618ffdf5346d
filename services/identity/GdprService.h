#pragma once
// The consent service. Until the player answers the consent window on a first start it stays
// INITIALIZING, which holds every service registered after it. Later starts keep the window
// hidden for the privacy panel.
#include <memory>

#include "core/persistence/ICorePersistenceService.h"
#include "core/persistence/IPersistenceService.h"
#include "core/services/AbstractService.h"
#include "services/identity/GdprMenu.h"
#include "services/identity/IGdprService.h"

class GdprService : public AbstractService, public IGdprService {
public:
    static constexpr const char* PERSISTENCY__IS_ACCEPTED = "is_accepted";

    // Loads the consent settings; their absence is logged and leaves the service unable to
    // initialise. `gdprMenu` is the window to drive (a fresh one when none is given).
    GdprService(ICorePersistenceService& corePersistence, DeleteAction deleteAction,
                std::unique_ptr<GdprMenu> gdprMenu = nullptr);

    void OnInit() override;
    void OnDestroy() override { Status = ServiceStatus::DESTROYED; }

    bool GetConsent() override { return isAccepted_; }
    void SetConsent(bool val) override;
    GdprSettings* GetSettings() override { return settings_; }
    DeleteAction GetDeleteAction() override { return deleteAction_; }
    void ShowPrivacy() override;
    void ShowConsent();
    void AddOnConsent(ConsentHandler handler) override { OnConsent.Add(std::move(handler)); }
    void RemoveOnConsent(const ConsentHandler& handler) override { OnConsent.Remove(handler); }

    // The window, or none before OnInit or without settings. Its drawn form is
    // gdprMenu()->window(), made from the settings' template in OnInit.
    GdprMenu* gdprMenu() { return windowCreated_ ? gdprMenu_.get() : nullptr; }

    // The delete action for a start where the game services do not exist yet: drops every record
    // of the store and every stored preference, then asks the application to quit.
    static DeleteAction DeleteStoredDataAndQuit(IPersistenceService& persistence);

    engine::Event<bool> OnConsent;

private:
    // The drawn window from the settings' template; without one (logged) the menu runs undrawn.
    void CreateWindow();
    bool isAccepted_ = false;
    ICorePersistenceService& corePersistence_;
    DeleteAction deleteAction_;
    std::unique_ptr<GdprMenu> gdprMenu_;
    bool windowCreated_ = false;
    GdprSettings* settings_ = nullptr;
};
