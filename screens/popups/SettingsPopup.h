#pragma once
// The settings: switches for sound effects, music and notifications (the haptic switch is kept
// hidden and off), the privacy panel of the consent window, and links to the support page and the
// player chat server opened in the system browser. Opening it shows the stored settings without
// changing any; only the player's toggles reach the services. Play is paused in place while shown.
#include <string>

#include "platform/engine/Graphics.h"
#include "platform/engine/Object.h"
#include "screens/viewmodels/AnimatedToggle.h"
#include "ui/framework/UIPopup.h"

class SettingsPopup : public UIPopup<> {
public:
    static constexpr const char* DEFAULT_SUPPORT_URL = "https://orvel.example/support";
    static constexpr const char* DEFAULT_CHAT_INVITE_URL = "https://orvel.example/chat-invite";

    engine::ObjectRef<AnimatedToggle> soundEffectsToggle;
    engine::ObjectRef<AnimatedToggle> musicToggle;
    engine::ObjectRef<AnimatedToggle> notificationToggle;
    engine::ObjectRef<AnimatedToggle> hapticToggle;
    engine::ObjectRef<engine::Text> buildInfo;
    engine::ObjectRef<engine::SceneObject> hapticContainer;
    // The addresses the two link buttons open.
    std::string supportUrl = DEFAULT_SUPPORT_URL;
    std::string chatInviteUrl = DEFAULT_CHAT_INVITE_URL;

    // From a template: paths of the objects above (as UIScenePaths.h reads them), resolved when the
    // control module initialises the popup (before its first show).
    struct Paths {
        std::string soundEffectsToggle, musicToggle, notificationToggle, hapticToggle, buildInfo, hapticContainer;
    } paths;

    // The switches' change handlers.
    void OnSoundsEffect(bool isOn);
    void OnMusic(bool isOn);
    void OnNotification(bool isOn);
    void OnHaptic(bool isOn);
    // The buttons.
    void OnPrivacy();
    void OnSupport();
    void OpenDiscord();

protected:
    void OnInitialized() override;
    void Awake() override;
    void OnDestroy() override;
    void OnBeforeAppear() override;
    void OnAfterDisappear() override;

private:
    struct Subscription {
        engine::ObjectRef<AnimatedToggle> toggle;
        int handle = 0;
    };
    void ResolveReferences();
    void Subscribe(const engine::ObjectRef<AnimatedToggle>& toggle, void (SettingsPopup::*handler)(bool));

    std::vector<Subscription> subscriptions_;
};
