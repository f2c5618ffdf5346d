/*
 * Fills four toggles and a build label, either assigned directly or found by path, and passes the
 * player's toggling on to the audio and notification services. References are resolved first, then
 * Awake attaches the listeners, and each appearance copies the services' current state into the
 * toggles. The listeners hold a raw pointer to the popup, so OnDestroy has to detach them.
 * Appearing and disappearing form a pair that starts and ends the in-place pause.
 */
#include "screens/popups/SettingsPopup.h"

#include "core/services/AppServices.h"
#include "core/services/CoreSettings.h"
#include "gameui/shortcuts/PopupPause.h"
#include "platform/engine/Application.h"
#include "services/audio/IAudioService.h"
#include "services/identity/IGdprService.h"
#include "services/notifications/INotification.h"
#include "ui/framework/UIScenePaths.h"

namespace {

// An empty path, an object that isn't found and an object without a T all give an empty reference,
// so callers need only one null check.
template <class T>
engine::ObjectRef<T> Resolve(engine::SceneObject& from, const std::string& path) {
    if (path.empty()) return {};
    engine::SceneObject* o = FindUIObject(from, path);
    return engine::ObjectRef<T>(o != nullptr ? o->GetBehaviour<T>() : nullptr);
}

}  // namespace

void SettingsPopup::OnInitialized() { ResolveReferences(); }

// Runs from both OnInitialized and Awake. The guards make the second run harmless: a reference
// that is already set is kept, so a directly assigned object wins over its path.
void SettingsPopup::ResolveReferences() {
    if (!soundEffectsToggle) soundEffectsToggle = Resolve<AnimatedToggle>(sceneObject(), paths.soundEffectsToggle);
    if (!musicToggle) musicToggle = Resolve<AnimatedToggle>(sceneObject(), paths.musicToggle);
    if (!notificationToggle) notificationToggle = Resolve<AnimatedToggle>(sceneObject(), paths.notificationToggle);
    if (!hapticToggle) hapticToggle = Resolve<AnimatedToggle>(sceneObject(), paths.hapticToggle);
    if (!buildInfo) buildInfo = Resolve<engine::Text>(sceneObject(), paths.buildInfo);
    if (!hapticContainer && !paths.hapticContainer.empty())
        hapticContainer = FindUIObject(sceneObject(), paths.hapticContainer);
}

void SettingsPopup::Awake() {
    ResolveReferences();
    if (const CoreSettings* settings = CoreSettings::Instance())
        if (engine::Text* text = buildInfo.get())
            text->text = "Version: " + engine::Application::version() + " BuildNumber: " + settings->buildNumber;
    // Must follow ResolveReferences, because Subscribe silently skips a toggle that is still
    // empty.
    Subscribe(soundEffectsToggle, &SettingsPopup::OnSoundsEffect);
    Subscribe(musicToggle, &SettingsPopup::OnMusic);
    Subscribe(notificationToggle, &SettingsPopup::OnNotification);
    Subscribe(hapticToggle, &SettingsPopup::OnHaptic);
}

void SettingsPopup::Subscribe(const engine::ObjectRef<AnimatedToggle>& toggle, void (SettingsPopup::*handler)(bool)) {
    AnimatedToggle* t = toggle.get();
    if (t == nullptr) return;
    // The handle is stored with its toggle because OnDestroy needs both to remove exactly this
    // listener.
    const int handle = t->OnChange().AddListener([this, handler](const bool& isOn) { (this->*handler)(isOn); });
    subscriptions_.push_back({toggle, handle});
}

void SettingsPopup::OnDestroy() {
    // A toggle that is already gone yields null here and is skipped.
    for (const Subscription& s : subscriptions_)
        if (AnimatedToggle* t = s.toggle.get()) t->OnChange().RemoveListener(s.handle);
    subscriptions_.clear();
}

void SettingsPopup::OnBeforeAppear() {
    PopupPause::SetInPlace(true);
    const std::shared_ptr<IAudioService> audio = AppServices::Audio();
    if (AnimatedToggle* t = soundEffectsToggle.get()) t->SetValue(audio->IsEffectsEnabled());
    if (AnimatedToggle* t = musicToggle.get()) t->SetValue(audio->IsMusicEnabled());
    if (AnimatedToggle* t = notificationToggle.get()) t->SetValue(AppServices::Notification()->isNotificationsEnable());
    if (AnimatedToggle* t = hapticToggle.get()) t->SetValue(false);
    if (engine::SceneObject* container = hapticContainer.get()) container->SetActive(false);
}

void SettingsPopup::OnAfterDisappear() { PopupPause::SetInPlace(false); }

void SettingsPopup::OnSoundsEffect(bool isOn) { AppServices::Audio()->EnableEffects(isOn); }

void SettingsPopup::OnMusic(bool isOn) { AppServices::Audio()->EnableMusic(isOn); }

void SettingsPopup::OnNotification(bool isOn) { AppServices::Notification()->EnableNotifications(isOn); }

void SettingsPopup::OnHaptic(bool) {}

void SettingsPopup::OnPrivacy() { AppServices::Gdpr()->ShowPrivacy(); }

void SettingsPopup::OnSupport() { engine::Application::OpenURL(supportUrl); }

void SettingsPopup::OpenDiscord() { engine::Application::OpenURL(chatInviteUrl); }
