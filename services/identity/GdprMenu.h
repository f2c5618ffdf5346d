#pragma once
// The consent window: a window holding the consent panel and the privacy panel, and the handlers
// of its five buttons. Tracks which of the three is on screen, and shows it in its drawn window
// (GdprWindow) once one is attached.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "services/identity/GdprWindow.h"

class IGdprService;

class GdprMenu {
public:
    using LinkOpener = std::function<void(const std::string&)>;

    // `openLink` shows a web address in the system's browser; the default opens http(s)
    // addresses through xdg-open.
    explicit GdprMenu(LinkOpener openLink = &GdprMenu::OpenInBrowser);
    GdprMenu(const GdprMenu&) = delete;
    GdprMenu& operator=(const GdprMenu&) = delete;
    // Destroys the attached window, which would otherwise outlive its menu.
    ~GdprMenu();

    // Draws this menu in `window` from now on: the window takes the current state at once and its
    // buttons call this menu's handlers. One window at a time; an earlier one is destroyed.
    void AttachWindow(GdprWindow* window);
    // The attached window while it exists, or null.
    GdprWindow* window() const { return window_.get(); }

    // Binds the window to its service and shows it with the consent panel.
    void Init(IGdprService* gdprService);
    void ShowConsent();
    void ShowPrivacy();
    void Hide();

    void OnTermsButton();
    void OnPrivacyButton();
    void OnAcceptButton();
    void OnCloseButton();
    void OnDeleteButton();

    bool isWindowActive() const { return windowActive_; }
    bool isConsentActive() const { return consentActive_; }
    bool isPrivacyActive() const { return privacyActive_; }

    // Opens an http or https address with xdg-open, passed as one argument; anything else is
    // refused with a logged error.
    static void OpenInBrowser(const std::string& address);

    // For runs without a person (off by default): a consent window that `Init` shows is answered
    // with Accept at the next frame, as a player pressing the button would.
    static void AcceptOnFirstFrame(bool on);
    static bool AcceptsOnFirstFrame();

private:
    void Apply();
    IGdprService* gdprService_ = nullptr;
    engine::ObjectRef<GdprWindow> window_;
    LinkOpener openLink_;
    bool windowActive_ = false;
    bool consentActive_ = false;
    bool privacyActive_ = false;
    // Lets posted work find out whether the window still exists.
    std::shared_ptr<GdprMenu*> self_ = std::make_shared<GdprMenu*>(this);
};
