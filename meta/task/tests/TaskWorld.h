/*
 * Builds a complete running game around the task systems: the constructor resets the shared
 * contexts, wires services, user interface and script functions, loads the configuration, fills
 * the wallet and only then initializes the systems. A test changes the contexts, calls Frame so
 * the systems react, and reads the outcome back from the contexts, the recorded layer and the
 * recorded analytics. The contexts are reached through one shared instance, so two worlds alive at
 * once would work on the same entities.
 */
#pragma once
// A small task world for the task tests: one daily set (three chests, a task of each kind, expiring
// every midnight UTC), a weekly set without chests or expiry, a bonus set of one chest from level
// 9, a chain task; the wallet's
// currencies; the game's services with analytics recorded and a user interface that records the
// popups it is asked for, with the flying-object module and the trophies' target; and the task
// list run with the meta cleanup list after it.
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/OrvelScript.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/Feature.h"
#include "ecs/events/gen/CleanupSystems.gen.h"
#include "ecs/events/gen/ContextsExtensions.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/player/types/PlayerMetricsData.h"
#include "meta/task/CompleteTaskSystem.h"
#include "meta/task/TaskScriptFunctions.h"
#include "meta/task/TaskSystems.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/StartupScriptFunctions.h"
#include "startup/testing/TestServices.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/testing/RecordingUI.h"

namespace task_testing {

// "GrantPoints": adds `points` to set `set` in the run's report, as a task's reward may.
class GrantPointsFunction : public AbstractOrvelScriptFunction {
public:
    std::string set;
    double points = 0.0;
    // Adds to the entry instead of assigning it, so grants made with the same run data sum up: 3
    // points and then 2 for "daily" leave 5.
    ScriptValue Execute(FunctionData* functionData) override {
        if (functionData != nullptr)
            functionData->GetReturnData<ScriptTaskSetPointReport>(RewardHelper::TASK_SET_POINT)[set] += points;
        return {};
    }
    std::string_view ClassName() const override { return "GrantPointsFunction"; }
    // These names must match the argument names that the scripts in CONFIG pass to #GrantPoints.
    void DeclareFields(ScriptFields& fields) override { fields.Value("set", set).Value("points", points); }
};

// The random chests weigh five currencies equally, so what they pay depends on the run's seed,
// while the amounts 3, 7 and 11 differ so that each draw can be told apart in the wallet. The
// chain's goal is 1500 × 2 ^ index, giving 1500, 3000 and 6000 for its three links. "t_open"
// belongs to both "daily" and "weekly", so a task id alone does not identify a task entity.
inline constexpr const char* CONFIG = R"json({
  "daily": {"TasksConfig": {
    "rewards": [
      {"requiredPoint": 10, "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"},
      {"requiredPoint": 20, "rewardScript": "#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"diamond\":1,\"energy\":1,\"star\":1,\"xp\":1}),\"amount\":3) #AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"diamond\":1,\"energy\":1,\"star\":1,\"xp\":1}),\"amount\":7)"},
      {"requiredPoint": 30, "rewardScript": "#AddCurrency(\"currency\":#WeightedRandom(\"elements\":{\"gold\":1,\"diamond\":1,\"energy\":1,\"star\":1,\"xp\":1}),\"amount\":11)"}
    ],
    "tasks": ["t_earn", "t_spend", "t_level", "t_reach", "t_open", "t_login"],
    "unlockLevel": 2, "expireCron": "0 0 * * *"}},
  "weekly": {"TasksConfig": {"tasks": ["t_open"], "unlockLevel": 4, "expireCron": ""}},
  "bonus": {"TasksConfig": {"rewards": [{"requiredPoint": 0, "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)"}],
    "tasks": [], "unlockLevel": 9, "expireCron": ""}},
  "t_earn": {"TaskConfig": {"description": "Earn {amount} gold", "isChain": false, "taskAmount": 0,
    "script": "#EarnCurrencyTask(\"currency\":\"gold\",\"amount\":250.0)",
    "rewardScript": "#AddCurrency(\"currency\":\"diamond\",\"amount\":1) #GrantPoints(\"set\":\"daily\",\"points\":3)"}},
  "t_spend": {"TaskConfig": {"description": "Spend {amount} gold", "isChain": false, "taskAmount": 0,
    "script": "#SpendCurrencyTask(\"currency\":\"gold\",\"amount\":150.0)",
    "rewardScript": "#AddCurrency(\"currency\":\"energy\",\"amount\":2)"}},
  "t_level": {"TaskConfig": {"description": "Level up {amount} times", "isChain": false, "taskAmount": 0,
    "script": "#LevelUpTask(\"amount\":2.0)", "rewardScript": ""}},
  "t_reach": {"TaskConfig": {"description": "Reach level {level} {later}", "isChain": false, "taskAmount": 0,
    "script": "#ReachLevelTask(\"level\":5.0)", "rewardScript": ""}},
  "t_open": {"TaskConfig": {"description": "Start {amount} runs", "isChain": false, "taskAmount": 0,
    "script": "#OpenGameTask(\"amount\":3.0)", "rewardScript": ""}},
  "t_login": {"TaskConfig": {"description": "Log in on {amount} days", "isChain": false, "taskAmount": 0,
    "script": "#LoginTask(\"amount\":3.0)",
    "rewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":50) #GrantPoints(\"set\":\"daily\",\"points\":2)"}},
  "t_chain": {"TaskConfig": {"description": "Earn {amount} gold", "isChain": true, "taskAmount": 3,
    "script": "#EarnCurrencyTask(\"currency\":\"gold\",\"amount\":#TaskChainMul(\"baseValue\":1500.0,\"increase\":2.0))",
    "rewardScript": "#AddCurrency(\"currency\":\"star\",\"amount\":1)"}}
})json";

// Keeps the order of the "daily" task list in CONFIG; tests that compare progress by position
// depend on it.
inline const std::vector<std::string> DAILY_TASKS = {"t_earn", "t_spend", "t_level", "t_reach", "t_open", "t_login"};

class TaskWorld {
public:
    // The default time is the middle of a UTC day, 10 hours 15 minutes before the daily set's next
    // midnight expiry.
    explicit TaskWorld(engine::DateTime utcNow = engine::DateTime(2026, 3, 14, 13, 45, 0, engine::DateTimeKind::Utc)) {
        harness.SetUtcNow(utcNow);
        // Drops the contexts of an earlier world, so that the unique ids created below do not meet
        // leftover entities.
        Contexts::sharedInstance(nullptr);
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        analytics = services->analytics;
        // Popups() recognizes a reward request by this properties type, so the default made here
        // has to be a RewardPopupProperties.
        layer.defaults[UIViews::Popup::Reward().ID()] = [] { return std::make_shared<RewardPopupProperties>(); };
        RegisterFlyingBehaviours();
        engine::SceneObject* root = harness.CreateObject("UI");
        // The root stays inactive until the layers and the module list are assigned, so that
        // activation finds the manager fully wired.
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        control = harness.CreateObject("Control", root)->AddBehaviour<UIControlModule>();
        // Popups and panels share one recorder, so the requests of both end up in the same list.
        control->popupLayer = &layer;
        control->panelLayer = &layer;
        engine::SceneObject* canvas = harness.CreateObject("Flying", root);
        engine::RectTransform::Ensure(*canvas).sizeDelta({1000, 1000});
        flying = canvas->AddBehaviour<FlyingObjectModule>();
        manager->modules = {control, flying};
        root->SetActive(true);
        flying->RegisterTarget(CompleteTaskSystem::TROPHY_TARGET, [] { return engine::Vector3{0, 400, 0}; });
        // The scripts in CONFIG refer to these functions by name, so all three registrations come
        // before the configuration is loaded.
        RegisterStartupScriptFunctions();
        RegisterTaskScriptFunctions();
        OrvelScript::AddFunction<GrantPointsFunction>("GrantPoints");
        // A constructor cannot use a fatal test assertion, so the result is kept for the test to
        // check before it relies on any configuration.
        ok = ConfigManager::LoadJsonData(CONFIG).has_value();
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        // Each currency starts at 0, so a wallet amount read later is exactly the net change made
        // during the test.
        for (const char* id : {"gold", "diamond", "energy", "star", "xp"}) {
            MetaEntity* currency = meta().CreateEntity();
            currency->AddUniqueId(id);
            currency->AddCurrency(0);
        }
        Contexts& contexts = Contexts::sharedInstance();
        // The cleanup systems follow the task systems because they remove per-frame data that the
        // trackers must read first.
        frame.Add(std::make_unique<TaskSystems>(contexts));
        frame.Add(std::make_unique<MetaCleanupSystems>(contexts));
        // Runs last, when the configuration, metrics and currencies that the systems may look up
        // already exist.
        frame.Initialize();
    }
    // Members are destroyed in reverse order, so the layer goes before the harness that holds the
    // control module. Clearing both pointers keeps the module from pointing at a destroyed layer,
    // and the systems are torn down while everything they use is still alive.
    ~TaskWorld() {
        frame.TearDown();
        control->popupLayer = nullptr;
        control->panelLayer = nullptr;
    }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    QuestContext& quest() { return Contexts::sharedInstance().quest(); }
    GameContext& game() { return Contexts::sharedInstance().game(); }

    // One frame of `dt` seconds: the engine's step, then the list's execute and cleanup passes.
    void Frame(float dt = 0.1f) {
        harness.Step(dt);
        frame.Execute();
        frame.Cleanup();
    }
    // Null while no meta entity carries the id, as for a set that has not been unlocked yet.
    MetaEntity* Set(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(meta(), id); }
    // Searches only the given set's tasks and returns null when none matches. Each task in the set
    // must have a config id, since it is read without a check.
    QuestEntity* Task(const std::string& setId, const std::string& taskId) {
        for (QuestEntity* task : ContextsExtensions::GetEntitiesWithTaskSetTask(quest(), setId))
            if (task->configId().id == taskId) return task;
        return nullptr;
    }
    // The id must be one of the currencies created in the constructor; the entity is used without
    // a null check.
    double Wallet(const std::string& id) {
        return ContextsExtensions::GetEntityWithUniqueId(meta(), id)->currency().amount;
    }
    // The trophies under way.
    int Trophies() {
        const auto* flights = flying->GetFlyingObjectsWithId(CompleteTaskSystem::TROPHY);
        return flights == nullptr ? 0 : static_cast<int>(flights->size());
    }
    // The reward popups asked for, by their currencies (id to amount).
    std::vector<std::vector<std::pair<std::string, double>>> Popups() {
        std::vector<std::vector<std::pair<std::string, double>>> shown;
        for (const ui_testing::FrameRequest& request : layer.requests) {
            auto p = std::dynamic_pointer_cast<RewardPopupProperties>(request.properties);
            if (!p) continue;
            // The entry is added before the currencies are looked at, so a reward popup without
            // currencies still counts, as an empty list.
            shown.emplace_back();
            if (p->currencies)
                for (const auto& [id, reward] : *p->currencies) shown.back().emplace_back(id, reward->amount);
        }
        return shown;
    }
    // The pointers refer to elements of the recorder's own list, so fetch them again after a frame
    // that may record more events.
    std::vector<const RecordedEvent*> Events(const std::string& name) {
        std::vector<const RecordedEvent*> found;
        for (const RecordedEvent& e : analytics->events)
            if (e.name == name) found.push_back(&e);
        return found;
    }

    // Declared first so that it is built before the services, which need its data path, and
    // outlives the other members.
    engine::testing::HeadlessEngine harness;
    ui_testing::RecordingLayer layer;
    // Both modules belong to scene objects of the harness; these pointers do not own them.
    UIControlModule* control = nullptr;
    FlyingObjectModule* flying = nullptr;
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<RecordingAnalytics> analytics;
    Feature frame;
    bool ok = false;
};

}  // namespace task_testing
