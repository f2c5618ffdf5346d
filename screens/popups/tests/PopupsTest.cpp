// The game's popups in the shipped UI root: what they show, what their buttons ask of the game,
// and how they pause play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "screens/popups/RestartPopup.h"
#include "screens/popups/RevivePopup.h"
#include "screens/popups/SettingsPopup.h"
#include "screens/popups/StartPopup.h"
#include "screens/popups/UIViews.h"
#include "screens/popups/tests/PopupsFixture.h"
#include "screens/viewmodels/AnimatedToggle.h"

namespace popupstest {
namespace {

TEST_F(PopupsTest, StartPopupGreetsNewAndReturningPlayersOverPlayPausedInPlace) {
    struct Case {
        bool isFirstOpen;
        const char* button;
        const char* title;
    };
    for (const Case c : {Case{true, "START", "Welcome!"}, Case{false, "Continue", "Welcome Back!"}}) {
        SCOPED_TRACE(c.isFirstOpen);
        UIViews::Popup::Start().Show([&](std::shared_ptr<StartPopupProperties> p) {
            p->isFirstOpen = c.isFirstOpen;
            return p;
        });
        Settle();
        EXPECT_EQ(TextOf<StartPopup>("Window/StartButton/Label"), c.button);
        EXPECT_EQ(TextOf<StartPopup>("Window/Title"), c.title);
        EXPECT_TRUE(Paused());

        Press<StartPopup>("Window/StartButton");
        Settle();
        EXPECT_FALSE(Popup<StartPopup>().IsActive());
        EXPECT_FALSE(Paused());
        EXPECT_EQ(TakeGameStateChanges(), 0) << "the pause is written in place";
    }
}

TEST_F(PopupsTest, RestartAndReviveButtonsLeaveTheirRequestsAndClose) {
    UIViews::Popup::Restart().Show();
    Settle();
    Press<RestartPopup>("Window/RestartButton");
    EXPECT_TRUE(game().isRestart());
    Settle();
    EXPECT_FALSE(Popup<RestartPopup>().IsActive());

    for (const auto& [button, isRevive] :
         {std::pair{"Window/ReviveButton", true}, std::pair{"Window/NoThanksButton", false}}) {
        SCOPED_TRACE(button);
        ShowPopup("revive_popup");
        Settle();
        Press<RevivePopup>(button);
        Settle();
        auto requests = game().GetGroup(GameMatcher::ReviveHero()).GetEntities();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]->reviveHero().isRevive, isRevive);
        EXPECT_FALSE(Popup<RevivePopup>().IsActive());
        requests[0]->Destroy();
    }
}

TEST_F(PopupsTest, RevivePopupShowsTheConfiguredCost) {
    Contexts::sharedInstance().config().SetHeroConfig(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2.5, 0);
    ShowPopup("revive_popup");
    Settle();
    EXPECT_EQ(TextOf<RevivePopup>("Window/Cost"), "Revive for 2.5");
}

TEST_F(PopupsTest, OpeningSettingsShowsTheStoredSwitchesWithoutSettingAny) {
    audio->EnableEffects(false);
    audio->setterCalls = 0;
    notification->stored = false;

    ShowPopup("settings_popup");
    Settle();
    auto& settings = Popup<SettingsPopup>();
    EXPECT_FALSE(settings.soundEffectsToggle->IsOn());
    EXPECT_TRUE(settings.musicToggle->IsOn());
    EXPECT_FALSE(settings.notificationToggle->IsOn());
    EXPECT_FALSE(settings.hapticToggle->IsOn());
    EXPECT_FALSE(settings.hapticContainer->activeSelf());
    EXPECT_EQ(audio->setterCalls, 0);
    EXPECT_TRUE(notification->enabled.empty());
    EXPECT_TRUE(Paused());

    Press<SettingsPopup>("Window/Music/Switch");
    Press<SettingsPopup>("Window/Notifications/Switch");
    EXPECT_EQ(audio->setterCalls, 1);
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_EQ(notification->enabled, std::vector<bool>{true});

    Press<SettingsPopup>("Window/CloseButton");
    Settle();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(TakeGameStateChanges(), 0);
}

TEST_F(PopupsTest, SettingsSwitchesPersistThroughTheAudioServicesStoredPreferences) {
    ShowPopup("settings_popup");
    Settle();
    Press<SettingsPopup>("Window/SoundEffects/Switch");
    Press<SettingsPopup>("Window/Music/Switch");
    Press<SettingsPopup>("Window/Music/Switch");

    AudioService reloaded(persistence);
    reloaded.OnInit();
    EXPECT_FALSE(reloaded.IsEffectsEnabled());
    EXPECT_TRUE(reloaded.IsMusicEnabled());
}

TEST_F(PopupsTest, SettingsLinksOpenThePrivacyPanelAndTheBrowser) {
    ShowPopup("settings_popup");
    Settle();
    Press<SettingsPopup>("Window/PrivacyButton");
    Press<SettingsPopup>("Window/SupportButton");
    Press<SettingsPopup>("Window/ChatButton");
    EXPECT_EQ(gdpr->privacyShown, 1);
    EXPECT_EQ(engine::Application::openedURLs(),
              (std::vector<std::string>{SettingsPopup::DEFAULT_SUPPORT_URL, SettingsPopup::DEFAULT_CHAT_INVITE_URL}));
}

TEST_F(PopupsTest, ClosingOneOfTwoPausingPopupsResumesPlay) {
    UIViews::Popup::Start().Show();
    Settle();
    ShowPopup("settings_popup");
    Settle();
    ASSERT_TRUE(Popup<StartPopup>().IsActive());
    ASSERT_TRUE(Paused());

    HidePopup("settings_popup");
    Settle();
    EXPECT_TRUE(Popup<StartPopup>().IsActive());
    EXPECT_FALSE(Paused());
}

}  // namespace
}  // namespace popupstest
