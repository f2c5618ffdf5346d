#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/persistence/PersistenceService.h"
#include "core/services/HostService.h"
#include "core/services/ServiceLocator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/identity/AttService.h"
#include "services/identity/GdprService.h"
#include "services/identity/GdprSettings.h"
#include "services/identity/UserService.h"
#include "startup/testing/TestServices.h"

namespace {

const std::regex kIdForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

class IdentityTest : public ::testing::Test {
protected:
    engine::testing::HeadlessEngine harness;
    MemoryCorePersistence persistence;
};

TEST_F(IdentityTest, UserIdIsTheMd5OfTheGuidTextReadAsAGuid) {
    // Digest 5716e844 8cde 87a7 af1b 47683360068a: the first three groups are byte-swapped.
    EXPECT_EQ(UserService::UserIdFromGuid("0f8fad5b-d9cb-469f-a165-70867728950e"),
              "44e81657-de8c-a787-af1b-47683360068a");
    EXPECT_EQ(UserService::UserIdFromGuid("00000000-0000-0000-0000-000000000000"),
              "4ac8899f-9f55-3657-36a4-7ff8daed0d33");

    RecordingAnalytics analytics;
    UserService first(persistence, analytics);
    MemoryCorePersistence other;
    UserService second(other, analytics);
    const std::string a = first.GetUserId();
    const std::string b = second.GetUserId();
    EXPECT_TRUE(std::regex_match(a, kIdForm)) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(persistence.Get<std::string>(UserService::USER_ID_KEY, ""), a);
}

TEST_F(IdentityTest, FirstStartIsANewInstallAndALaterAcceptedStartKeepsIdAndDate) {
    const engine::DateTime firstNow = engine::Clock::Now();
    RecordingAnalytics analytics;
    UserService user(persistence, analytics);
    user.OnInit();
    EXPECT_EQ(user.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(user.IsNewInstall());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "install");
    EXPECT_EQ(user.GetInstallTime(), firstNow);
    const std::string id = user.GetUserId();
    EXPECT_TRUE(std::regex_match(id, kIdForm)) << id;
    ASSERT_EQ(analytics.payload.size(), 2u);
    EXPECT_EQ(std::get<std::string>(analytics.payload["user_id"]()), id);
    EXPECT_EQ(std::get<engine::DateTime>(analytics.payload["install_date"]()), firstNow);

    persistence.Set(UserService::GDPR_IS_ACCEPTED, true);
    engine::Clock::Advance(engine::TimeSpan::FromDays(3));
    RecordingAnalytics later;
    UserService again(persistence, later);
    again.OnInit();
    EXPECT_FALSE(again.IsNewInstall());
    EXPECT_TRUE(later.events.empty());
    EXPECT_EQ(again.GetUserId(), id);
    EXPECT_EQ(again.GetInstallTime(), firstNow);
}

TEST_F(IdentityTest, UserIdReadBeforeInitialisationIsTheOneInitialisationKeeps) {
    RecordingAnalytics analytics;
    UserService user(persistence, analytics);
    const std::string early = user.GetUserId();
    UserService restarted(persistence, analytics);
    restarted.OnInit();
    EXPECT_EQ(restarted.GetUserId(), early);

    persistence.Set(UserService::USER_ID_KEY, std::string());  // a stored empty id is replaced
    UserService emptied(persistence, analytics);
    emptied.OnInit();
    EXPECT_TRUE(std::regex_match(emptied.GetUserId(), kIdForm));
}

class ConsentTest : public IdentityTest {
protected:
    ConsentTest() { host->OnInit(); }
    std::shared_ptr<HostService> host = std::make_shared<HostService>();
    int deletes = 0;
    std::vector<bool> consents;
    std::unique_ptr<GdprService> MakeGdpr() {
        auto gdpr = std::make_unique<GdprService>(persistence, [this] { ++deletes; });
        gdpr->OnConsent.Add(engine::Delegate<void(bool)>(this, [this](bool v) { consents.push_back(v); }));
        return gdpr;
    }
};

// The application services from the wiring, with this consent service in its place: the tracking
// service and all after it wait for the answer.
TEST_F(ConsentTest, PendingConsentHoldsTheLaterServicesUntilAnswered) {
    auto gdpr = std::shared_ptr<GdprService>(MakeGdpr());
    ServiceOverrides overrides;
    overrides.Use<IGdprService>(gdpr);
    auto services = startup_testing::TestServices::AppOnly(harness.dataPath().string(), overrides);
    auto att = services->app->GetService<IAttService>();
    ASSERT_NE(att, nullptr);
    bool done = false;
    services->app->OnInitialized.Add(engine::Delegate<void()>(&done, [&] { done = true; }));

    harness.StepFrames(5);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(att->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(att->GetAuthorizationTrackingStatus(), AttStatus::AUTHORIZED);  // before initialisation too
    EXPECT_FALSE(done);
    ASSERT_NE(gdpr->gdprMenu(), nullptr);
    EXPECT_TRUE(gdpr->gdprMenu()->isWindowActive() && gdpr->gdprMenu()->isConsentActive());
    EXPECT_EQ(consents, std::vector<bool>{false});

    gdpr->gdprMenu()->OnAcceptButton();
    harness.StepFrames(2);
    EXPECT_EQ(att->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(done);
    EXPECT_FALSE(gdpr->gdprMenu()->isWindowActive());
    EXPECT_TRUE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, false));
    EXPECT_EQ(consents, (std::vector<bool>{false, true}));
}

TEST_F(ConsentTest, AcceptOnFirstFrameAnswersAPendingWindowOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, false);
        consents.clear();
        GdprMenu::AcceptOnFirstFrame(on);
        auto gdpr = MakeGdpr();
        gdpr->OnInit();
        EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);  // never inside OnInit
        harness.StepFrames(1);
        EXPECT_EQ(gdpr->GetStatus(), on ? ServiceStatus::INITIALIZED : ServiceStatus::INITIALIZING) << on;
        EXPECT_EQ(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, false), on);
        EXPECT_EQ(gdpr->gdprMenu()->isWindowActive(), !on);
        EXPECT_EQ(consents, on ? (std::vector<bool>{false, true}) : std::vector<bool>{false});
    }
    // A window destroyed before the frame is not answered (no use of the freed window).
    GdprMenu::AcceptOnFirstFrame(true);
    persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, false);
    MakeGdpr()->OnInit();
    harness.StepFrames(1);
    EXPECT_FALSE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, true));
    GdprMenu::AcceptOnFirstFrame(false);
}

TEST_F(ConsentTest, CloseWhilePendingReturnsToTheConsentPanel) {
    auto gdpr = MakeGdpr();
    gdpr->OnInit();
    GdprMenu& menu = *gdpr->gdprMenu();
    gdpr->ShowPrivacy();
    EXPECT_TRUE(menu.isPrivacyActive() && !menu.isConsentActive());
    menu.OnCloseButton();
    EXPECT_TRUE(menu.isWindowActive() && menu.isConsentActive() && !menu.isPrivacyActive());
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);

    // Declining still releases start-up, stores false, and Close then hides the window.
    gdpr->SetConsent(false);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    menu.OnCloseButton();
    EXPECT_FALSE(menu.isWindowActive() || menu.isConsentActive() || menu.isPrivacyActive());
    EXPECT_FALSE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, true));

    menu.OnDeleteButton();
    EXPECT_EQ(deletes, 1);
}

TEST_F(ConsentTest, AcceptedStartKeepsTheWindowHiddenForThePrivacyPanel) {
    persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    auto gdpr = MakeGdpr();
    gdpr->OnInit();
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(gdpr->GetConsent());
    EXPECT_EQ(consents, std::vector<bool>{true});
    GdprMenu& menu = *gdpr->gdprMenu();
    EXPECT_FALSE(menu.isWindowActive());
    gdpr->ShowPrivacy();
    EXPECT_TRUE(menu.isWindowActive() && menu.isPrivacyActive() && !menu.isConsentActive());
    menu.OnCloseButton();
    EXPECT_FALSE(menu.isWindowActive());
}

TEST_F(ConsentTest, MissingSettingsLogAnErrorAndStayInitialising) {
    harness.UseTemporaryResources();
    GdprSettings::ResetInstance();
    auto gdpr = MakeGdpr();
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error,
                                       "Could not find Orvel Gdpr Settings at Resources/OrvelGdprSettings"));
    gdpr->OnInit();
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(gdpr->gdprMenu(), nullptr);
    gdpr->ShowPrivacy();  // nothing to show, nothing dereferenced
}

TEST_F(ConsentTest, FirstStartDeleteDropsRecordsAndPreferencesAndQuits) {
    PersistenceService store;
    store.OnInit();
    store.Set("core_persistence", std::string("{}"), true);
    engine::PlayerPrefs::SetInt("volume", 3);
    GdprService::DeleteStoredDataAndQuit(store)();
    EXPECT_FALSE(store.Has("core_persistence"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ConsentTest, TrackingStatusIsReadyInsideOnInit) {
    AttService att(*host);
    std::vector<AttStatus> seen;
    att.AddOnAuthorizationTracked(AttService::Handler(&seen, [&](AttStatus s) { seen.push_back(s); }));
    att.OnInit();
    EXPECT_EQ(att.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_EQ(seen, std::vector<AttStatus>{AttStatus::AUTHORIZED});
    harness.StepFrames(2);
}

}  // namespace
