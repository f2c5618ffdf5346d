/*
 * Keeps the state of the consent window as three flags and pushes them to the drawn window, if
 * there is one, through Apply(). The buttons lead to handlers that call the bound service, open a
 * link or change the flags. The flags work without a window, and one attached later takes them
 * over at once.
 */
#include "services/identity/GdprMenu.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "core/services/ServiceStatus.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResetRegistry.h"
#include "services/identity/GdprSettings.h"
#include "services/identity/GdprWindow.h"
#include "services/identity/IGdprService.h"

extern char** environ;

namespace {

// The first call also registers a reset that turns the flag off again. The inner static makes that
// happen once, however often the flag is read.
bool& AcceptPolicy() {
    static bool accept = false;
    static const bool resetRegistered = [] {
        engine::ResetRegistry::Register("identity.gdpr_accept_on_first_frame", [] { AcceptPolicy() = false; });
        return true;
    }();
    (void)resetRegistered;
    return accept;
}

}  // namespace

void GdprMenu::AcceptOnFirstFrame(bool on) { AcceptPolicy() = on; }

bool GdprMenu::AcceptsOnFirstFrame() { return AcceptPolicy(); }

GdprMenu::GdprMenu(LinkOpener openLink) : openLink_(std::move(openLink)) {}

GdprMenu::~GdprMenu() { AttachWindow(nullptr); }

// Attaching the same window again keeps it and only refreshes it; null just drops the old one. The
// old window is unbound before it is destroyed, so it no longer refers to this menu.
void GdprMenu::AttachWindow(GdprWindow* window) {
    if (GdprWindow* old = window_.get(); old && old != window) {
        old->Bind(nullptr);
        engine::Destroy(&old->sceneObject());
    }
    window_ = window;
    if (!window) return;
    window->Bind(this);
    Apply();
}

void GdprMenu::Apply() {
    if (GdprWindow* window = window_.get()) window->Show(windowActive_, consentActive_, privacyActive_);
}

void GdprMenu::Init(IGdprService* gdprService) {
    gdprService_ = gdprService;
    ShowConsent();
    engine::Engine* engine = engine::Engine::current();
    if (!AcceptPolicy() || !engine) return;
    // The menu may be gone by the time this runs: self_ goes with it, and the lock then gives
    // null. The consentActive_ check covers a stored consent, where GdprService hides the menu
    // right after Init() and nothing is left to accept.
    engine->PostToMainThread([weak = std::weak_ptr<GdprMenu*>(self_)] {
        const auto self = weak.lock();
        if (self && (*self)->consentActive_) (*self)->OnAcceptButton();
    });
}

void GdprMenu::ShowConsent() {
    windowActive_ = true;
    consentActive_ = true;
    privacyActive_ = false;
    Apply();
}

void GdprMenu::ShowPrivacy() {
    windowActive_ = true;
    privacyActive_ = true;
    consentActive_ = false;
    Apply();
}

void GdprMenu::Hide() {
    privacyActive_ = false;
    consentActive_ = false;
    windowActive_ = false;
    Apply();
}

void GdprMenu::OnTermsButton() {
    if (gdprService_ && gdprService_->GetSettings()) openLink_(gdprService_->GetSettings()->termsOfServiceLink);
}

void GdprMenu::OnPrivacyButton() {
    if (gdprService_ && gdprService_->GetSettings()) openLink_(gdprService_->GetSettings()->privacyLink);
}

// The consent must be set first: it moves the service to INITIALIZED, so OnCloseButton() then
// hides the window. The other way round, the pending status would bring the consent panel back.
void GdprMenu::OnAcceptButton() {
    if (gdprService_) gdprService_->SetConsent(true);
    OnCloseButton();
}

void GdprMenu::OnCloseButton() {
    // While the answer is still pending, start-up waits on it: go back to the consent panel
    // instead of leaving nothing on screen.
    if (gdprService_ && gdprService_->GetStatus() == ServiceStatus::INITIALIZING) {
        ShowConsent();
        return;
    }
    Hide();
}

void GdprMenu::OnDeleteButton() {
    if (!gdprService_) return;
    if (auto action = gdprService_->GetDeleteAction()) action();
}

void GdprMenu::OpenInBrowser(const std::string& address) {
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) {
        engine::Log::Error(
            fmt::format("Refusing to open the link \"{}\": only http and https addresses open", address));
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // posix_spawnp takes non-const argument strings, hence the local copies. No shell sees the
    // address.
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns an error number directly, 0 on success, instead of setting errno.
    const int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        engine::Log::Error(fmt::format("Could not open the link \"{}\": xdg-open did not start", address));
        return;
    }
    int status = 0;
    // Waits for xdg-open to end, which blocks the caller but collects the child and its exit code.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        engine::Log::Error(fmt::format("Could not open the link \"{}\": xdg-open failed", address));
}
