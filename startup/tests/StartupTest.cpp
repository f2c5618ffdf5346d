// The real start-up: with consent stored, everything up to the "UI" scene load runs inside Init's
// waking and the funnel then sends its nine steps one per frame; without consent, start-up waits
// in its second state until the consent window is answered; the static handlers present at
// Initialize are handed over and later ones are not; InitializationCompleted runs before saving
// is switched on.
#include "startup/tests/StartupFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/game/Game.h"
#include "battle/input/InputController.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "startup/AppLoadFunnelEventController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Resources.h"
#include "platform/engine/testing/TempFolder.h"
#include "services/identity/IGdprService.h"

namespace {

using startup_testing::StartupFixture;
using startup_testing::STEPS;
using Strings = std::vector<std::string>;

class StartupTest : public StartupFixture {};

TEST_F(StartupTest, WithConsentStoredTheWakeRunsToTheSceneLoadAndTheFunnelSendsOneStepPerFrame) {
    StoreConsent();
    WakeInit();

    EXPECT_EQ(State(), StartupState::LoadUIScene);
    ASSERT_GE(currents.size(), 4u);
    EXPECT_EQ(std::vector<double>(currents.begin(), currents.begin() + 4), (std::vector<double>{1, 2, 3, 4}));
    // Then 4 plus the scene's load fraction.
    for (size_t i = 4; i < currents.size(); ++i) {
        EXPECT_GE(currents[i], 4.0);
        EXPECT_LT(currents[i], 5.0);
    }
    EXPECT_TRUE(std::all_of(maxes.begin(), maxes.end(), [](double max) { return max == 8.0; }));
    AppLoadFunnelEventController* funnel = AppLoadFunnelEventController::Instance();
    ASSERT_NE(funnel, nullptr);
    EXPECT_TRUE(funnel->isInitialized());
    Strings queued;
    for (const auto& data : funnel->loadFunnelEventsData()) queued.push_back(data.step);
    EXPECT_EQ(queued, Strings(STEPS.begin(), STEPS.begin() + 3));
    EXPECT_TRUE(FunnelEvents().empty());

    harness.Step();
    EXPECT_EQ(FunnelEvents(), Strings{STEPS[0]});

    ASSERT_TRUE(RunStartup()) << "start-up stopped in state " << static_cast<int>(State());
    engine::SceneObject* gameObject = harness.engine().Find("_Game");
    ASSERT_NE(gameObject, nullptr);
    const auto behaviours = gameObject->GetBehaviours<engine::Behaviour>();
    ASSERT_EQ(behaviours.size(), 2u);  // the main loop, then the touch input
    EXPECT_NE(dynamic_cast<Game*>(behaviours[0]), nullptr);
    EXPECT_NE(dynamic_cast<InputController*>(behaviours[1]), nullptr);
    EXPECT_EQ(currents.back(), 8.0);
    // One event per frame at most, until all nine have gone, in the order recorded.
    for (size_t sent = FunnelEvents().size(); sent < STEPS.size();) {
        harness.Step();
        const size_t now = FunnelEvents().size();
        ASSERT_LE(now, sent + 1);
        ASSERT_GT(now, sent) << "the funnel stopped sending";
        sent = now;
    }
    harness.StepFrames(3);
    EXPECT_EQ(FunnelEvents(), STEPS);
}

TEST_F(StartupTest, WithoutConsentStartupWaitsInTheSecondStateUntilAnsweredAndLateHandlersAreNotHandedOver) {
    int earlyCalls = 0;
    int lateCalls = 0;
    AppServices::OnInitialized().Add({&earlyCalls, [&earlyCalls] { ++earlyCalls; }});
    WakeInit();
    AppServices::OnInitialized().Add({&lateCalls, [&lateCalls] { ++lateCalls; }});

    harness.StepFrames(30);
    EXPECT_EQ(State(), StartupState::InitializeAppServices);
    EXPECT_EQ(currents.back(), 2.0);
    EXPECT_EQ(maxes.back(), 8.0);
    EXPECT_FALSE(AppLoadFunnelEventController::Instance()->isInitialized());
    EXPECT_TRUE(FunnelEvents().empty());
    EXPECT_FALSE(GameServices::IsInitialized());
    EXPECT_EQ(earlyCalls, 0);

    AppServices::Gdpr()->SetConsent(true);
    harness.Step();
    EXPECT_NE(State(), StartupState::InitializeAppServices);
    EXPECT_EQ(earlyCalls, 1);
    EXPECT_EQ(lateCalls, 0);
    ASSERT_TRUE(RunStartup());
    harness.StepFrames(12);
    EXPECT_EQ(FunnelEvents(), STEPS);
}

TEST_F(StartupTest, InitializationCompletedRunsAfterTheSplashBeginsToCloseAndBeforeSavingIsOn) {
    StoreConsent();
    bool called = false;
    bool barVisible = true;
    Init::InitializationCompleted().Add({&called, [&](Init* sender) {
                                             called = true;
                                             EXPECT_EQ(sender, init);
                                             barVisible = splash->isBarVisible();
                                             // The save service still refuses.
                                             GameServices::Save()->SaveAll();
                                         }});
    WakeInit();
    ASSERT_TRUE(RunStartup());
    EXPECT_TRUE(called);
    EXPECT_FALSE(barVisible);
    EXPECT_FALSE(FileHas("meta_data"));
    GameServices::Save()->SaveAll();
    EXPECT_TRUE(FileHas("meta_data"));
    EXPECT_TRUE(FileHas("hero_data"));
    // The splash fades out and goes.
    harness.StepFrames(60);
    EXPECT_FALSE(splash->sceneObject().activeSelf());
}

// With another input event system active or not.
class StartupEventSystemTest : public StartupFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StartupEventSystemTest, TheWakeLeavesExactlyOneInputEventSystem) {
    const bool another = GetParam();
    if (another) harness.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
    engine::SceneObject* own = harness.CreateObject("Init EventSystem");
    own->SetActive(false);
    own->AddBehaviour<engine::EventSystem>();
    WakeInit(own);
    harness.Step();
    const auto systems = harness.engine().FindBehaviours<engine::EventSystem>(true);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_TRUE(systems.front()->sceneObject().activeInHierarchy());
    EXPECT_EQ(&systems.front()->sceneObject() == own, !another);
}

INSTANTIATE_TEST_SUITE_P(AnotherActive, StartupEventSystemTest, ::testing::Bool());

// A data file that does not load stops start-up where it is (the machine has no way out of that
// state) and is reported as the cause, for the front end to tell the player and stop.
TEST_F(StartupTest, ADataFileThatDoesNotLoadIsTheCauseStartUpCannotComplete) {
    engine::testing::TempFolder copy;
    const std::filesystem::path resources = copy.path() / "resources";
    std::filesystem::copy(engine::Resources::root(), resources, std::filesystem::copy_options::recursive);
    std::ofstream(resources / "Data" / "Hero.json", std::ios::trunc) << R"({"hero_config": {"HeroConfig": )";
    engine::Resources::root(resources);
    StoreConsent();
    EXPECT_FALSE(StartupFailure::Cause());
    WakeInit();
    EXPECT_FALSE(RunStartup(60));
    EXPECT_EQ(State(), StartupState::LoadConfigData);
    ASSERT_TRUE(StartupFailure::Cause());
    EXPECT_NE(StartupFailure::Cause()->find("the configuration cannot be loaded: "), std::string::npos)
        << *StartupFailure::Cause();
    EXPECT_NE(StartupFailure::Cause()->find("Hero"), std::string::npos) << *StartupFailure::Cause();
    engine::Resources::root("");
}

}  // namespace
