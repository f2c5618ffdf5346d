// The tutorial service over the game's own services: flows started and advanced by the events
// they await and the conditions they ask, "tutorial_complete" with each finished step's position,
// the progress recorded in the saved record "tutorial", the forced advance, and switching the
// tutorial off by the stored preference or the console command.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/persistence/IPersistenceService.h"
#include "core/services/AppServices.h"
#include "core/startupstates/StartupState.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "saving/SaveService.h"
#include "services/analytics/IAnalyticsService.h"
#include "startup/testing/TestServices.h"
#include "tutorial/TutorialService.h"
#include "ui/events/PopupEvents.h"

namespace {

// The real analytics sender, over the analytics service of the moment (made after the override).
class LateAnalytics : public ITutorialAnalytics {
public:
    void SendTutorialStepEvent(std::string flowId, std::string stepId, int index) override {
        TutorialAnalytics(*AppServices::Analytics()).SendTutorialStepEvent(std::move(flowId), std::move(stepId), index);
    }
};

// Flow "a": "go" (with 10 gold) shows s1, FirstHit shows s2, "end" ends it. Flow "b", which may run
// again, needs "a" and starts on "end".
const char* const FLOW_A = R"({"flowId": "a", "nodes": [
  {"event": "NextButtonClicked", "data": {"id": "go"}},
  {"condition": "CanAffordCurrency", "data": {"currencyId": "gold", "amount": 10}},
  {"step": "s1", "prefab": "none", "isCheckpoint": true},
  null,
  {"event": "FirstHit"},
  {"step": "s2", "prefab": "none"},
  {"event": "NextButtonClicked", "data": {"id": "end"}}]})";
const char* const FLOW_B = R"({"flowId": "b", "oneTime": false, "requiredFlows": ["a"], "nodes": [
  {"event": "NextButtonClicked", "data": {"id": "end"}},
  {"step": "b1", "prefab": "none"},
  {"event": "FirstHit"}]})";
// A group that holds a condition that never holds: only the forced advance passes it.
const char* const FLOW_FORCED = R"({"flowId": "forced", "nodes": [
  {"event": "FirstHit"}, {"step": "x", "prefab": "none"},
  {"event": "FirstHit"}, {"condition": "Skills"}, {"step": "y", "prefab": "none"},
  {"event": "FirstHit"}]})";

class TutorialServiceTest : public ::testing::Test {
protected:
    ~TutorialServiceTest() override { services.reset(); }

    void Start(const std::vector<const char*>& flows) {
        Contexts::sharedInstance(std::make_unique<Contexts>());
        MetaEntity* gold = Contexts::sharedInstance().meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(0);
        auto table = std::make_shared<TutorialFlows>();
        for (const char* text : flows) table->flows.push_back({true, TutorialFlows::ParseFlow("fixture", text)});
        tutorial = std::make_shared<TutorialService>(std::make_unique<TutorialPersistency>(),
                                                     std::make_unique<LateAnalytics>(), table);
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string(), ServiceOverrides(),
                                                                   ServiceOverrides().Use<TutorialService>(tutorial));
        GameServices::Save()->SetGameLaunched(true);
        tutorial->FlowStarted.Add(
            {this, [this](TutorialService*, const FlowEventArgs& e) { log.push_back("start " + e.flowId); }});
        tutorial->FlowEnded.Add(
            {this, [this](TutorialService*, const FlowEventArgs& e) { log.push_back("end " + e.flowId); }});
    }

    void SetGold(double amount) {
        CurrencyExtensions::GetCurrencyEntity(Contexts::sharedInstance().meta(), "gold").ReplaceCurrency(amount);
    }

    static void Next(const std::string& id) {
        TutorialEvents::NextButtonClicked.SendEvent(NextButtonClickedTutorialEventData(id));
    }
    static void Hit() { TutorialEvents::FirstHit.SendEvent(EmptyTutorialEventData{}); }

    // "flow/step/index" of every "tutorial_complete" so far.
    std::vector<std::string> Reported() const {
        std::vector<std::string> out;
        for (const RecordedEvent& e : services->analytics->events) {
            if (e.name != "tutorial_complete") continue;
            std::vector<std::string> keys;
            for (const auto& [key, value] : e.data) keys.push_back(key);
            EXPECT_GE(keys.size(), 3u);
            if (keys.size() < 3) continue;
            EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
                      (std::vector<std::string>{"tutorial_flow_id", "tutorial_step_id", "tutorial_index"}));
            out.push_back(std::get<std::string>(e.data.at("tutorial_flow_id")) + "/" +
                          std::get<std::string>(e.data.at("tutorial_step_id")) + "/" +
                          std::to_string(std::get<int32_t>(e.data.at("tutorial_index"))));
        }
        return out;
    }

    nlohmann::json Saved() {
        const auto text = AppServices::Persistence()->GetJson(TutorialPersistency::KEY);
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<TutorialService> tutorial;
    std::vector<std::string> log;
};

TEST_F(TutorialServiceTest, AFlowStepsOnlyWhenAnEventMatchesAndItsConditionsHold) {
    Start({FLOW_A, FLOW_B});
    struct Step {
        const char* what;
        std::function<void()> send;
        std::string flow;  // current flow after it, "" for none
        std::string step;
    };
    const std::vector<Step> steps{
        {"\"end\" before a is done: b needs a", [] { Next("end"); }, "", ""},
        {"another event", [] { Hit(); }, "", ""},
        {"another button", [] { Next("other"); }, "", ""},
        {"the event, without the gold", [] { Next("go"); }, "", ""},
        {"the event with the gold",
         [this] {
             SetGold(10);
             Next("go");
         },
         "a", "s1"},
        {"the same event again: the next group awaits FirstHit", [] { Next("go"); }, "a", "s1"},
        {"FirstHit", [] { Hit(); }, "a", "s2"},
        {"\"end\" ends a and starts nothing", [] { Next("end"); }, "", ""},
        {"\"end\" again starts b, now that a is done", [] { Next("end"); }, "b", "b1"},
        {"b ends and stays, as it may run again", [] { Hit(); }, "", ""},
        {"b runs again", [] { Next("end"); }, "b", "b1"},
    };
    for (const Step& s : steps) {
        s.send();
        EXPECT_EQ(tutorial->CurrentFlowId(), s.flow) << s.what;
        EXPECT_EQ(tutorial->CurrentStepId(), s.step) << s.what;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "end a", "start b", "end b", "start b"}));
    // Finishing a flow's k-th step reports k - 1; starting one reports nothing.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"a/s1/0", "a/s2/1", "b/b1/0"}));
    // Without a panel, each step change says so and the flow goes on all the same.
    EXPECT_TRUE(harness.log().Contains(TutorialService::NO_PANEL_ERROR));

    // One-time "a" left the active list; "b" stays.
    std::vector<std::string> active;
    for (const auto& flow : tutorial->ActiveFlows()) active.push_back(flow->flowId);
    EXPECT_EQ(active, (std::vector<std::string>{"b"}));

    const nlohmann::json saved = Saved();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["data"]["completedFlows"], nlohmann::json({"a", "b"}));
    EXPECT_EQ(saved["data"]["completedSteps"], nlohmann::json({"s1", "s2", "b1"}));
    EXPECT_EQ(saved["data"]["checkpoint"], nlohmann::json({{"flowId", "a"}, {"stepId", "s1"}}));
    EXPECT_TRUE(saved.contains("appVersion"));
    EXPECT_TRUE(saved.contains("date"));
}

TEST_F(TutorialServiceTest, AFlowCompletedOnceIsNotLoadedAtTheNextLaunch) {
    Start({FLOW_A, FLOW_B});
    SetGold(10);
    Next("go");
    Hit();
    Next("end");
    ASSERT_TRUE(tutorial->IsFlowCompleted("a"));
    services.reset();

    Start({FLOW_A, FLOW_B});
    EXPECT_TRUE(tutorial->IsStepCompleted("s2"));
    EXPECT_FALSE(tutorial->IsStepCompleted("S2"));
    std::vector<std::string> active;
    for (const auto& flow : tutorial->ActiveFlows()) active.push_back(flow->flowId);
    EXPECT_EQ(active, (std::vector<std::string>{"b"}));
}

TEST_F(TutorialServiceTest, TheForcedAdvancePassesAGroupThatNeverHoldsAndEndsWithTheNextEvent) {
    Start({FLOW_FORCED});
    tutorial->GoToNextStep();  // no current flow: nothing
    EXPECT_FALSE(tutorial->IsTutorialActive());
    Hit();
    ASSERT_EQ(tutorial->CurrentStepId(), "x");
    Hit();  // the "Skills" condition never holds
    EXPECT_EQ(tutorial->CurrentStepId(), "x");
    TutorialService::NextTutorialStep();
    EXPECT_EQ(tutorial->CurrentStepId(), "y");
    // Past the last step: not running, still current, the last step reported.
    tutorial->GoToNextStep();
    EXPECT_EQ(tutorial->CurrentFlowId(), "forced");
    EXPECT_FALSE(tutorial->CurrentFlow()->IsRunning());
    EXPECT_EQ(Reported(), (std::vector<std::string>{"forced/x/0", "forced/y/1"}));
    tutorial->GoToNextStep();  // no group left: nothing
    EXPECT_EQ(Reported().size(), 2u);
    // An event its first group does not accept ends it.
    TutorialEvents::LeapUsed.SendEvent(EmptyTutorialEventData{});
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_TRUE(tutorial->IsFlowCompleted("forced"));
}

TEST_F(TutorialServiceTest, PopupsOpenedAfterStartUpHasCompletedAreSentAsEvents) {
    Start({R"({"flowId": "shop", "nodes": [{"event": "PopupOpened", "data": {"popupId": "shop_popup"}},
      {"step": "shop", "prefab": "none"}, {"event": "PopupOpened"}]})"});
    const auto open = [](const char* id) { UIPopupLayerEvents::OnPopupOpen.Invoke(nullptr, PopupEventArgs{id}); };
    open("shop_popup");  // while start-up runs: nothing is sent
    EXPECT_FALSE(tutorial->IsTutorialActive());
    StartupEvents::InitializationCompleted().Invoke(nullptr);
    open("reward_popup");
    EXPECT_FALSE(tutorial->IsTutorialActive());
    open("shop_popup");
    EXPECT_EQ(tutorial->CurrentStepId(), "shop");
    open("reward_popup");  // an empty popup id accepts any popup
    EXPECT_TRUE(tutorial->IsFlowCompleted("shop"));
    // Once the manager is destroyed, openings send nothing.
    services.reset();
    tutorial.reset();
    open("shop_popup");
}

TEST_F(TutorialServiceTest, TheStoredPreferenceAtOneSwitchesTheTutorialOff) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        bool enabled;
    };
    const std::vector<Case> cases{{"none", std::nullopt, true}, {"0", 0, true}, {"1", 1, false}, {"2", 2, true}};
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt(TutorialService::DISABLED_KEY, *c.stored);
        Start({FLOW_FORCED});
        EXPECT_EQ(tutorial->IsEnabled(), c.enabled) << c.what;
        Hit();
        EXPECT_EQ(tutorial->IsTutorialActive(), c.enabled) << c.what;
        services.reset();
    }
}

TEST_F(TutorialServiceTest, TheConsoleCommandStopsTheFlowAndKeepsTheTutorialOffAtLaterLaunches) {
    Start({FLOW_FORCED});
    Hit();
    ASSERT_TRUE(tutorial->IsTutorialActive());
    TutorialService::DisableTutorial();
    EXPECT_FALSE(tutorial->IsEnabled());
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_FALSE(tutorial->IsFlowCompleted("forced"));
    EXPECT_EQ(log, (std::vector<std::string>{"start forced"}));  // no end raised
    Hit();
    EXPECT_FALSE(tutorial->IsTutorialActive());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialService::DISABLED_KEY, 0), 1);
    services.reset();
    Start({FLOW_FORCED});
    EXPECT_FALSE(tutorial->IsEnabled());
}

}  // namespace
