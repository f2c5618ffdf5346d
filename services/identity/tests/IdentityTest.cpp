/*
 * Tests the user id, the consent service with its window, and the tracking service on a headless
 * engine whose clock and frames the tests move by hand. Three fixtures build on one another: the
 * first gives an in-memory store, the second a consent service whose events are recorded, the
 * third an off-screen renderer and pointer clicks. Start-up needs frames to advance, so checks
 * right after OnInit and checks after StepFrames see different stages. The consent settings and
 * the AcceptOnFirstFrame switch are static, so tests that change them put them back at the end.
 */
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
#include "platform/engine/EventSystem.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/render/Renderer.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/identity/AttService.h"
#include "services/identity/GdprService.h"
#include "services/identity/GdprSettings.h"
#include "services/identity/GdprWindow.h"
#include "services/identity/UserService.h"
#include "startup/testing/TestServices.h"

namespace {

// Used with regex_match, which must match the whole text, so surrounding characters or upper-case
// digits fail.
const std::regex kIdForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

class IdentityTest : public ::testing::Test {
protected:
    // Declared first, so the engine is set up before the other members and torn down after them,
    // those of derived fixtures included.
    engine::testing::HeadlessEngine harness;
    MemoryCorePersistence persistence;
};

TEST_F(IdentityTest, UserIdIsTheMd5OfTheGuidTextReadAsAGuid) {
    // Digest 5716e844 8cde 87a7 af1b 47683360068a: the first three groups are byte-swapped.
    EXPECT_EQ(UserService::UserIdFromGuid("0f8fad5b-d9cb-469f-a165-70867728950e"),
              "44e81657-de8c-a787-af1b-47683360068a");
    // A second fixed pair. Ids already stored on devices must stay reproducible, so a change of
    // digest, letter case or byte order has to fail here.
    EXPECT_EQ(UserService::UserIdFromGuid("00000000-0000-0000-0000-000000000000"),
              "4ac8899f-9f55-3657-36a4-7ff8daed0d33");

    // Two services on separate stores must generate different ids, and the id returned must also
    // be the one written to the store.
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
    // The later comparisons with firstNow rely on the clock standing still until Advance is
    // called.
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
    // The payload holds callbacks, so the entries are called here to get the values that analytics
    // would see.
    ASSERT_EQ(analytics.payload.size(), 2u);
    EXPECT_EQ(std::get<std::string>(analytics.payload["user_id"]()), id);
    EXPECT_EQ(std::get<engine::DateTime>(analytics.payload["install_date"]()), firstNow);

    // Stands in for the consent service, which uses the same key "is_accepted". Without it the
    // second start would count as a new install again.
    persistence.Set(UserService::GDPR_IS_ACCEPTED, true);
    // Three days on, a date taken afresh from the clock would differ from firstNow, so the check
    // below proves that the stored one was read.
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
    // No OnInit has run on this service: GetUserId itself generates the id and writes it to the
    // store, where the restarted service finds it.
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
    // Member initialisers run before the constructor body, so the host declared below already
    // exists here.
    ConsentTest() { host->OnInit(); }
    std::shared_ptr<HostService> host = std::make_shared<HostService>();
    int deletes = 0;
    std::vector<bool> consents;
    std::unique_ptr<GdprService> MakeGdpr() {
        auto gdpr = std::make_unique<GdprService>(persistence, [this] { ++deletes; });
        // Added before any OnInit, so the event raised during initialisation is recorded too. The
        // listener writes into the fixture, which must outlive the service.
        gdpr->OnConsent.Add(engine::Delegate<void(bool)>(this, [this](bool v) { consents.push_back(v); }));
        return gdpr;
    }
};

// The application services from the wiring, with this consent service in its place: the tracking
// service and all after it wait for the answer.
TEST_F(ConsentTest, PendingConsentHoldsTheLaterServicesUntilAnswered) {
    // Shared ownership lets the service container use the same object that the test goes on
    // inspecting.
    auto gdpr = std::shared_ptr<GdprService>(MakeGdpr());
    ServiceOverrides overrides;
    overrides.Use<IGdprService>(gdpr);
    auto services = startup_testing::TestServices::AppOnly(harness.dataPath().string(), overrides);
    auto att = services->app->GetService<IAttService>();
    ASSERT_NE(att, nullptr);
    bool done = false;
    services->app->OnInitialized.Add(engine::Delegate<void()>(&done, [&] { done = true; }));

    // Several frames without an answer show that start-up is held, not merely slow by a frame.
    harness.StepFrames(5);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(att->GetStatus(), ServiceStatus::INITIALIZING);
    EXPECT_EQ(att->GetAuthorizationTrackingStatus(), AttStatus::AUTHORIZED);  // before initialisation too
    EXPECT_FALSE(done);
    ASSERT_NE(gdpr->gdprMenu(), nullptr);
    EXPECT_TRUE(gdpr->gdprMenu()->isWindowActive() && gdpr->gdprMenu()->isConsentActive());
    // The pending start has already reported false once; accepting adds true after it, which gives
    // {false, true} below.
    EXPECT_EQ(consents, std::vector<bool>{false});

    // Calls the handler that a click on the drawn button would reach, so no pointer or renderer is
    // needed.
    gdpr->gdprMenu()->OnAcceptButton();
    harness.StepFrames(2);
    EXPECT_EQ(att->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(done);
    EXPECT_FALSE(gdpr->gdprMenu()->isWindowActive());
    EXPECT_TRUE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, false));
    EXPECT_EQ(consents, (std::vector<bool>{false, true}));
}

TEST_F(ConsentTest, AcceptOnFirstFrameAnswersAPendingWindowOnlyWhenSwitchedOn) {
    // Both passes share the fixture's store and event list, so each one first puts the stored
    // answer back to false and empties the list.
    for (bool on : {false, true}) {
        persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, false);
        consents.clear();
        GdprMenu::AcceptOnFirstFrame(on);
        auto gdpr = MakeGdpr();
        gdpr->OnInit();
        EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);  // never inside OnInit
        harness.StepFrames(1);
        // One frame is enough for the switch to answer: with it on, the status, the stored value,
        // the window and the events all change together; with it off, none does.
        EXPECT_EQ(gdpr->GetStatus(), on ? ServiceStatus::INITIALIZED : ServiceStatus::INITIALIZING) << on;
        EXPECT_EQ(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, false), on);
        EXPECT_EQ(gdpr->gdprMenu()->isWindowActive(), !on);
        EXPECT_EQ(consents, on ? (std::vector<bool>{false, true}) : std::vector<bool>{false});
    }
    // A window destroyed before the frame is not answered (no use of the freed window).
    GdprMenu::AcceptOnFirstFrame(true);
    persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, false);
    // The temporary service is destroyed at the end of this statement, so its window is gone
    // before the frame below runs.
    MakeGdpr()->OnInit();
    harness.StepFrames(1);
    // The fallback is true, so this passes only when false is really stored, not when the key is
    // absent.
    EXPECT_FALSE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, true));
    // The switch is static and outlives this test; left on, it would answer the windows of later
    // tests.
    GdprMenu::AcceptOnFirstFrame(false);
}

TEST_F(ConsentTest, CloseWhilePendingReturnsToTheConsentPanel) {
    auto gdpr = MakeGdpr();
    gdpr->OnInit();
    GdprMenu& menu = *gdpr->gdprMenu();
    // The privacy panel replaces the consent panel without counting as an answer, so Close has to
    // lead back to the question.
    gdpr->ShowPrivacy();
    EXPECT_TRUE(menu.isPrivacyActive() && !menu.isConsentActive());
    menu.OnCloseButton();
    EXPECT_TRUE(menu.isWindowActive() && menu.isConsentActive() && !menu.isPrivacyActive());
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);

    // Declining still releases start-up, stores false, and Close then hides the window.
    gdpr->SetConsent(false);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    // The same button now hides the window, because the consent is no longer pending.
    menu.OnCloseButton();
    EXPECT_FALSE(menu.isWindowActive() || menu.isConsentActive() || menu.isPrivacyActive());
    EXPECT_FALSE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, true));

    // The delete handler does not depend on the window being visible; the fixture's action only
    // counts the calls.
    menu.OnDeleteButton();
    EXPECT_EQ(deletes, 1);
}

TEST_F(ConsentTest, AcceptedStartKeepsTheWindowHiddenForThePrivacyPanel) {
    persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    auto gdpr = MakeGdpr();
    gdpr->OnInit();
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(gdpr->GetConsent());
    // A start with stored consent still raises the event once, with true, so listeners need no
    // separate path for it.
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
    // The settings are kept in a static pointer, so without this reset an asset loaded earlier
    // would hide the empty resources.
    GdprSettings::ResetInstance();
    auto gdpr = MakeGdpr();
    // Checked before OnInit: the constructor is what loads the settings and logs their absence.
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error,
                                       "Could not find Orvel Gdpr Settings at Resources/OrvelGdprSettings"));
    gdpr->OnInit();
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);
    // The accessor returns none because OnInit did not create a window, so callers must check it
    // before use.
    EXPECT_EQ(gdpr->gdprMenu(), nullptr);
    gdpr->ShowPrivacy();  // nothing to show, nothing dereferenced
}

TEST_F(ConsentTest, FirstStartDeleteDropsRecordsAndPreferencesAndQuits) {
    PersistenceService store;
    store.OnInit();
    store.Set("core_persistence", std::string("{}"), true);
    engine::PlayerPrefs::SetInt("volume", 3);
    // The function only returns the action; the second pair of parentheses runs it.
    GdprService::DeleteStoredDataAndQuit(store)();
    // Records and preferences are separate stores, so one entry of each is planted above and both
    // must be gone.
    EXPECT_FALSE(store.Has("core_persistence"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("volume"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ConsentTest, TrackingStatusIsReadyInsideOnInit) {
    AttService att(*host);
    std::vector<AttStatus> seen;
    // Subscribed before OnInit, since the status is announced inside it. No frame is stepped
    // before the checks, so a delayed announcement would fail.
    att.AddOnAuthorizationTracked(AttService::Handler(&seen, [&](AttStatus s) { seen.push_back(s); }));
    att.OnInit();
    EXPECT_EQ(att.GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_EQ(seen, std::vector<AttStatus>{AttStatus::AUTHORIZED});
    harness.StepFrames(2);
}

// The drawn window, read through the off-screen renderer at the full 1080x1920 screen.
class ConsentWindowTest : public ConsentTest {
protected:
    std::unique_ptr<render::Renderer> renderer = render::Renderer::CreateOffscreen(1080, 1920);
    std::vector<std::string> links;

    std::shared_ptr<GdprService> MakeDrawnGdpr() {
        // The menu gets a link opener that only records, so a click on a link opens nothing
        // outside the test.
        auto menu = std::make_unique<GdprMenu>([this](const std::string& link) { links.push_back(link); });
        return std::make_shared<GdprService>(
            persistence, [this] { ++deletes; }, std::move(menu));
    }
    // The screen point at the middle of the window's object at `path`.
    static engine::Vector2 Centre(GdprService& gdpr, std::string_view path) {
        // The menu must have a drawn window here. Find reaches objects in hidden panels too, which
        // lets tests sample the place where a hidden button would be.
        engine::SceneObject* object = gdpr.gdprMenu()->window()->sceneObject().Find(path);
        if (!object) throw std::runtime_error("no " + std::string(path) + " in the consent window");
        return engine::RectTransformUtility::GetScreenRect(*engine::RectTransform::Of(*object)).center();
    }
    engine::Color32 Drawn(engine::Vector2 screenPoint) {
        // A new frame is rendered for each reading, so the colour shows the window's present
        // state.
        renderer->RenderFrame();
        // The y axis is flipped between screen points and pixel rows: y 480 reads row 1440. A y of
        // 0 would give row 1920, one past the last, so points must lie inside the screen.
        return renderer->ReadPixels().At(static_cast<int>(screenPoint.x), static_cast<int>(1920.0f - screenPoint.y));
    }
    // A click of the window's mouse: down in one frame, up in the next, through the event system
    // that is current then.
    void Click(engine::Vector2 point) {
        // On failure this leaves only Click, not the calling test, which then carries on with its
        // own checks.
        ASSERT_NE(engine::EventSystem::current(), nullptr);
        engine::EventSystem::current()->PointerDown(0, point);
        harness.StepFrames(1);
        // Asked for again because the current event system may have changed during the frame in
        // between.
        engine::EventSystem::current()->PointerUp(0, point);
        harness.StepFrames(1);
    }
};

// Green must lead both other channels by more than 60: (40, 200, 40) passes, while (150, 200, 40)
// fails as 200 is below 210. Greys and white fail both helpers.
bool Greenish(engine::Color32 c) { return c.g > c.r + 60 && c.g > c.b + 60; }
bool Reddish(engine::Color32 c) { return c.r > c.g + 60 && c.r > c.b + 60; }

// A first start: the window from the settings' template is drawn over the screen with the consent
// panel, and a click on Accept through its own event system (no other exists yet) answers it and
// releases the services after it.
TEST_F(ConsentWindowTest, FirstStartDrawsTheConsentPanelAndAClickOnAcceptReleasesStartUp) {
    auto gdpr = MakeDrawnGdpr();
    ServiceOverrides overrides;
    overrides.Use<IGdprService>(gdpr);
    auto services = startup_testing::TestServices::AppOnly(harness.dataPath().string(), overrides);
    bool done = false;
    services->app->OnInitialized.Add(engine::Delegate<void()>(&done, [&] { done = true; }));
    harness.StepFrames(3);
    ASSERT_NE(gdpr->gdprMenu(), nullptr);
    // Kept as a pointer because the window object is hidden, not destroyed, when the consent is
    // given; it is read again after the click.
    GdprWindow* window = gdpr->gdprMenu()->window();
    ASSERT_NE(window, nullptr) << "no drawn window";
    EXPECT_TRUE(window->sceneObject().activeInHierarchy());
    // The message for a missing panel contains these words, so this also proves that both panel
    // paths were found.
    EXPECT_FALSE(harness.log().Contains(engine::LogLevel::Error, "consent window"));

    // Both points are taken once, up front, and used again after the click to see that the button
    // is no longer drawn.
    const engine::Vector2 accept = Centre(*gdpr, "Consent/Accept");
    const engine::Vector2 del = Centre(*gdpr, "Privacy/Delete");
    EXPECT_TRUE(Greenish(Drawn(accept)));
    EXPECT_FALSE(Reddish(Drawn(del)));  // the privacy panel is hidden

    // Terms and Privacy open their links and leave the window as it is.
    Click(Centre(*gdpr, "Consent/Terms"));
    Click(Centre(*gdpr, "Consent/Privacy"));
    EXPECT_EQ(links, (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));
    EXPECT_FALSE(done);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);

    // Goes the whole way from pointer to event system, button method, menu and service, unlike the
    // tests that call the handler directly.
    Click(accept);
    harness.StepFrames(2);
    EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    EXPECT_TRUE(done);
    EXPECT_TRUE(persistence.Get<bool>(GdprService::PERSISTENCY__IS_ACCEPTED, false));
    EXPECT_FALSE(window->sceneObject().activeInHierarchy());
    EXPECT_FALSE(Greenish(Drawn(accept)));
    // Proves that no other event system was there, so the clicks above went through the window's
    // own.
    EXPECT_EQ(engine::EventSystem::current(), nullptr);  // its event system went with it
}

// A later start: the window stays hidden until the settings popup asks for the privacy panel; the
// UI scene's event system then takes the clicks (the window's own stays off), Delete runs the
// delete action and Close hides the window.
TEST_F(ConsentWindowTest, PrivacyPanelShowsOverTheUiAndClosesWithItsEventSystem) {
    persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, true);
    auto gdpr = MakeDrawnGdpr();
    gdpr->OnInit();
    GdprWindow* window = gdpr->gdprMenu()->window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->sceneObject().activeInHierarchy());
    // Created while the window is hidden and before ShowPrivacy, since Show decides at that moment
    // whether the window's own system is needed.
    auto* uiEvents = harness.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
    harness.StepFrames(1);

    gdpr->ShowPrivacy();
    harness.StepFrames(1);
    EXPECT_EQ(engine::EventSystem::current(), uiEvents);
    const engine::Vector2 del = Centre(*gdpr, "Privacy/Delete");
    EXPECT_TRUE(Reddish(Drawn(del)));
    // The green button's place is sampled to show that the consent panel is not drawn beneath the
    // privacy panel.
    EXPECT_FALSE(Greenish(Drawn(Centre(*gdpr, "Consent/Accept"))));

    Click(del);
    EXPECT_EQ(deletes, 1);
    Click(Centre(*gdpr, "Privacy/Close"));
    EXPECT_FALSE(gdpr->gdprMenu()->isWindowActive());
    EXPECT_FALSE(window->sceneObject().activeInHierarchy());
    EXPECT_FALSE(Reddish(Drawn(del)));
    // Closing the window must leave the UI's event system current, or the UI would lose its input.
    EXPECT_EQ(engine::EventSystem::current(), uiEvents);
}

// A template that is missing or holds no window: logged, and the consent runs undrawn as before
// (start-up still waits for the answer, which the menu's handlers give).
TEST_F(ConsentWindowTest, MissingOrWrongTemplateIsLoggedAndTheMenuRunsUndrawn) {
    harness.UseTemporaryResources();
    harness.WriteResource("NoWindow.json", R"({"name": "NoWindow"})");
    // "Nowhere" has no resource at all, while "NoWindow" loads but holds no window; both must end
    // in the same undrawn state.
    for (const char* name : {"Nowhere", "NoWindow"}) {
        harness.WriteResource("OrvelGdprSettings.json", std::string(R"({"windowTemplate": ")") + name + "\"}");
        // Makes the next service read the file just rewritten; otherwise the second pass would
        // keep the first template name.
        GdprSettings::ResetInstance();
        persistence.Set(GdprService::PERSISTENCY__IS_ACCEPTED, false);
        auto gdpr = MakeDrawnGdpr();
        gdpr->OnInit();
        EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, name)) << name;
        ASSERT_NE(gdpr->gdprMenu(), nullptr);
        // The menu exists without a drawn window, so code using window() has to check it
        // separately from gdprMenu().
        EXPECT_EQ(gdpr->gdprMenu()->window(), nullptr);
        EXPECT_TRUE(gdpr->gdprMenu()->isConsentActive());
        EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZING);
        gdpr->gdprMenu()->OnAcceptButton();
        EXPECT_EQ(gdpr->GetStatus(), ServiceStatus::INITIALIZED);
    }
    // Drops the settings read from the temporary resources, so a later test loads its own.
    GdprSettings::ResetInstance();
}

}  // namespace
