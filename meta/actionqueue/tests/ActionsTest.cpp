// The queued actions over the user interface: input blocking, base panels and popups, and the
// flyer actions that build their flyers paused, release them when they start and complete when
// their own flyers have arrived (at once when there is none to wait for).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/gameservices/TimeService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "gameui/rewards/RewardHelper.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/actionqueue/Actions.h"
#include "meta/actionqueue/FlyingObjectActions.h"
#include "meta/actionqueue/RewardsWithPopupAction.h"
#include "meta/actionqueue/UIActions.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "tutorial/InputBlockerUIModule.h"
#include "ui/events/PopupEvents.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

// About nine frames of a sixteenth of a second from the middle of the canvas to its corner.
constexpr const char* COIN = "Prefabs/UI/FlyingObjects/Coin";
// Arrives in the first step of its flight.
constexpr const char* INSTANT = "Prefabs/UI/FlyingObjects/Instant";
// Half the canvas diagonal is about 1101 units (540 by 960), so a coin at speed 2000 needs about
// 0.55 s, or 8.8 of these frames. The loops of 40 frames below allow 2.5 s.
constexpr float FRAME = 1.0f / 16.0f;

// Currency records the coin actions look up by id: the flyer's prefab, and the target used when
// the action names none. There is no record for ruby, which one test asks for to reach the
// missing-record path.
const char* const CONFIG = R"json({
  "gold": {"CurrencyConfig": {"floatingImageAsset": "Prefabs/UI/FlyingObjects/Coin",
                              "floatingImageTarget": "Currency_Gold"}},
  "star": {"CurrencyConfig": {"floatingImageAsset": "Prefabs/UI/FlyingObjects/Coin",
                              "floatingImageTarget": "Currency_Star"}}
})json";

// Records the base-panel sets it is given besides the frames it is asked to show.
class RecordingPanels : public ui_testing::RecordingLayer {
public:
    struct BaseSet {
        std::vector<std::string> ids;
        bool show;
        bool operator==(const BaseSet&) const = default;
    };
    void SetBasePanels(UIPanelSet panels, bool showImmediately) override {
        baseSets.push_back({panels.Ids(), showImmediately});
    }
    std::vector<BaseSet> baseSets;
};

// Started or not.
class Marker : public AbstractAction {
public:
    void Create() override {}
    // Started means that whatever was pushed before it has ended. It never completes, so it then
    // holds its queue for good; a test that goes on needs another queue.
    void Start() override { started = true; }
    void End() override {}
    void Update() override {}
    bool started = false;
};

// Builds a small interface around a control module, a flyer module and an input blocker, with one
// recording layer in place of the popup and panel layers. Tests push actions, then look at the
// recorded requests and a Marker queued behind.
class ActionsTest : public ::testing::Test {
protected:
    ActionsTest() {
        h.UseTemporaryResources();
        h.WriteResource(std::string(COIN) + ".json",
                        R"({"name": "Coin", "components": [{"type": "DefaultFlyingObject", "speed": 2000}]})");
        h.WriteResource(std::string(INSTANT) + ".json",
                        R"({"name": "Instant", "components": [{"type": "DefaultFlyingObject", "speed": 0}]})");
        h.WriteResource(
            "Prefabs/UI/FlyingObjects/DefaultFlyingText.json",
            R"({"name": "DefaultFlyingText", "components": [{"type": "DefaultFlyingObject", "speed": 0}]})");
        h.WriteResource("PanelBases/Battle.json", R"({"panels": [{"id": "top_panel"}, {"id": "bottom_panel"}]})");
        RegisterFlyingBehaviours();
        // Contexts, config and the service locator are reached through static calls, so each test
        // puts its own in place first; the destructor takes the locator back out.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        EXPECT_TRUE(ConfigManager::LoadJsonData(CONFIG));
        auto locator = std::make_shared<ServiceLocator>();
        auto time = std::make_shared<TimeService>();
        time->OnInit();
        locator->RegisterService<ITimeService>(time);
        GameServices::SetLocator(locator);

        engine::SceneObject* root = h.CreateObject("UI");
        // The root stays inactive while modules are added and their fields filled, so activating
        // it at the end brings up a tree whose references are already set.
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        control = h.CreateObject("Control", root)->AddBehaviour<UIControlModule>();
        control->popupLayer = &layer;
        control->panelLayer = &layer;
        engine::SceneObject* canvas = h.CreateObject("Flying", root);
        engine::RectTransform::Ensure(*canvas).sizeDelta({1080, 1920});
        flying = canvas->AddBehaviour<FlyingObjectModule>();
        flying->OnFlyingObjectCreated.Add(
            {this, [this](FlyingObjectModule*, const FlyingObjectEventArgs& e) { created.push_back(e.data); }});
        engine::SceneObject* blockerModule = h.CreateObject("InputBlocker", root);
        blockerObject = h.CreateObject("Blocker", blockerModule);
        blockerObject->SetActive(false);
        blocker = blockerModule->AddBehaviour<InputBlockerUIModule>();
        blocker->inputBlocker = blockerObject;
        manager->modules = {control.get(), flying, blocker};
        layer.defaults["reward_popup"] = [] { return std::make_shared<RewardPopupProperties>(); };
        root->SetActive(true);
        h.Step(FRAME);
    }
    ~ActionsTest() override {
        GameServices::SetLocator(nullptr);
        // `layer` goes before the engine's teardown.
        if (UIControlModule* c = control.get()) {
            c->popupLayer = nullptr;
            c->panelLayer = nullptr;
        }
    }

    // The engine steps before the queues do, so arrivals of this frame are already known when the
    // queues make their pass.
    void Frame() {
        h.Step(FRAME);
        queues.Update();
    }
    ActionQueue& queue() { return queues.DefaultQueue(); }
    std::shared_ptr<Marker> PushMarker(ActionQueue& q) {
        auto marker = std::make_shared<Marker>();
        q.Push(marker);
        return marker;
    }
    // A queued callback that holds the queue until `open`.
    static void PushGate(ActionQueue& q, const bool& open) {
        // The flag is read when the queue is updated, so setting it takes effect in the next Frame
        // and not at once. It is captured by reference and must outlive the gate.
        q.Push(std::make_shared<CallbackAction>([&open] { return open; }));
    }

    engine::testing::HeadlessEngine h;
    RecordingPanels layer;
    engine::ObjectRef<UIControlModule> control;
    FlyingObjectModule* flying = nullptr;
    InputBlockerUIModule* blocker = nullptr;
    engine::SceneObject* blockerObject = nullptr;
    std::vector<std::shared_ptr<FlyingObjectData>> created;
    // Declared last, hence destroyed first: actions still queued go while the flyer module and the
    // engine they refer to exist.
    ActionQueueService queues;
};

TEST_F(ActionsTest, BlockBasePanelsAndUnblockPassWithinTheirPushes) {
    // An idle queue runs an action inside Push, so the effects can be checked without a Frame.
    queue().Push(std::make_shared<BlockInputAction>());
    EXPECT_EQ(blocker->InputBlock(), 1);
    EXPECT_TRUE(blockerObject->activeSelf());
    queue().Push(std::make_shared<SetBasePanelsAction>("PanelBases/Battle", true));
    EXPECT_EQ(layer.baseSets, (std::vector<RecordingPanels::BaseSet>{{{"top_panel", "bottom_panel"}, true}}));
    queue().Push(std::make_shared<UnblockInputAction>());
    EXPECT_EQ(blocker->InputBlock(), 0);
    EXPECT_FALSE(blockerObject->activeSelf());
    EXPECT_FALSE(queue().HasAction());

    // A set that is not there is logged and skipped; the queue goes on.
    queue().Push(std::make_shared<SetBasePanelsAction>("PanelBases/Missing", false));
    EXPECT_FALSE(queue().HasAction());
    EXPECT_EQ(layer.baseSets.size(), 1u);
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "PanelBases/Missing"));
}

TEST_F(ActionsTest, APopupActionShowsItsPopupAndWaitsForThatIdToClose) {
    // The event is static and may have other listeners, so the check at the end compares with this
    // count instead of zero.
    const std::size_t listeners = UIPopupLayerEvents::OnPopupClose.Count();
    queue().Push(std::make_shared<ShowPopupAction>("reward_popup", [](std::shared_ptr<IUIProperties> p) {
        std::dynamic_pointer_cast<UIPopupProperties>(p)->background = false;
        return p;
    }));
    auto after = PushMarker(queue());
    ASSERT_EQ(layer.requests.size(), 1u);
    EXPECT_EQ(layer.requests[0].id, "reward_popup");
    auto shown = std::dynamic_pointer_cast<UIPopupProperties>(layer.requests[0].properties);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->background);

    // A close with another id is filtered out, and the Frame shows that no update completes the
    // action either. The matching close completes it inside Invoke: the marker starts with no
    // further Frame.
    UIPopupLayerEvents::OnPopupClose.Invoke(nullptr, PopupEventArgs{"settings_popup"});
    Frame();
    EXPECT_FALSE(after->started);
    UIPopupLayerEvents::OnPopupClose.Invoke(nullptr, PopupEventArgs{"reward_popup"});
    EXPECT_TRUE(after->started);
    EXPECT_EQ(UIPopupLayerEvents::OnPopupClose.Count(), listeners);  // it stopped listening
}

TEST_F(ActionsTest, CurrencyCoinsSpreadAroundTheirPointAndTheActionEndsWhenEveryCoinHasEnded) {
    struct Case {
        int amount;
        std::string targetId;
        std::size_t coins;
        float each;
        std::string target;
    };
    // 25 gold is carried by 10 coins of 2.5 each, while 3 gold needs just 3 coins of 1. An empty
    // target id falls back to the target in the currency's config record; a given one replaces it.
    for (const Case& c : {Case{25, "", 10, 2.5f, "Currency_Gold"}, Case{3, "chest_slot", 3, 1.0f, "chest_slot"}}) {
        SCOPED_TRACE(c.amount);
        // Each amount has its own queue, because the marker of the previous one never completes
        // and would block what follows.
        ActionQueue& q = queues["coins " + std::to_string(c.amount)];
        bool open = false;
        // With the gate in front, the action is created at its push but cannot start, which leaves
        // time to look at the paused coins.
        PushGate(q, open);
        const engine::Vector2 point{0.3f, 0.6f};
        auto action = std::make_shared<CreateCurrencyFlyingObjectAction>("gold", c.amount, point, c.targetId);
        q.Push(action);
        auto after = PushMarker(q);

        // Built at the push, paused while the gate holds the queue.
        const auto coins = action->SpawnedObjects();
        ASSERT_EQ(coins.size(), c.coins);
        std::vector<float> xs;
        for (const auto& data : coins) {
            auto coin = std::dynamic_pointer_cast<CurrencyFlyingObjectData>(data);
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->currencyId, "gold");
            EXPECT_FLOAT_EQ(coin->currencyAmount, c.each);
            EXPECT_EQ(coin->assetPath, COIN);
            EXPECT_EQ(coin->targetId, c.target);
            EXPECT_FALSE(coin->sceneObject.address());
            // The start must lie in an ellipse around the point with half-axes 0.095 and 0.015. A
            // coin at x 0.395, y 0.6 gives a sum of 1, just on the edge; x 0.395 with y 0.615
            // gives 2 and fails. The small slack absorbs float rounding.
            const float dx = (coin->startViewportPosition.x - point.x) / 0.095f;
            const float dy = (coin->startViewportPosition.y - point.y) / 0.015f;
            EXPECT_LE(dx * dx + dy * dy, 1.0f + 1e-4f);
            EXPECT_EQ(coin->startViewportPosition.z, 0.0f);
            xs.push_back(coin->startViewportPosition.x);
        }
        EXPECT_NE(*std::min_element(xs.begin(), xs.end()), *std::max_element(xs.begin(), xs.end()));

        // Drops whatever was announced during the push, so that the one flyer expected next is the
        // text and not a coin.
        created.clear();
        open = true;
        Frame();  // the gate passes: the coins fly and the amount text rises from the point
        for (const auto& coin : coins) EXPECT_TRUE(coin->sceneObject);
        ASSERT_EQ(created.size(), 1u);
        auto text = std::dynamic_pointer_cast<TextFlyingObjectData>(created[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "<size=96>+" + std::to_string(c.amount));
        EXPECT_EQ(text->assetPath, "Prefabs/UI/FlyingObjects/DefaultFlyingText");
        EXPECT_FLOAT_EQ(text->startViewportPosition.x, point.x);
        EXPECT_FLOAT_EQ(text->startViewportPosition.y, point.y);

        // A coin whose copy is destroyed ends without reaching its target, and still counts.
        engine::Destroy(coins[0]->sceneObject.get());
        // Compared after each frame, so the marker may start neither before the last coin has
        // ended nor a frame later. Ended means isDestroyed here, which covers the coins that
        // arrived as well as the one removed above.
        for (int frame = 0; frame < 40 && !after->started; ++frame) {
            Frame();
            const bool allEnded =
                std::all_of(coins.begin(), coins.end(), [](const auto& coin) { return coin->isDestroyed; });
            EXPECT_EQ(after->started, allEnded) << "frame " << frame;
        }
        EXPECT_TRUE(after->started);
        EXPECT_FALSE(coins[0]->isReached);
    }
}

TEST_F(ActionsTest, AFlyerActionWithNothingToWaitForCompletesInItsStart) {
    // Returns a maker bound to one prefab path; the maker gives a new data object per call, since
    // each flyer carries its own state.
    auto flyers = [](const char* asset) {
        return [asset] {
            auto data = std::make_shared<FlyingObjectData>();
            data->assetPath = asset;
            return data;
        };
    };
    struct Case {
        const char* what;
        std::shared_ptr<AbstractAction> action;
    };
    // Building an action here makes no flyers yet; that happens in Create, when it is pushed.
    const std::vector<Case> cases{
        {"no coin for 0", std::make_shared<CreateCurrencyFlyingObjectAction>("gold", 0, engine::Vector2{}, "")},
        {"no coin below 0", std::make_shared<CreateCurrencyFlyingObjectAction>("gold", -4, engine::Vector2{}, "")},
        {"no currency record", std::make_shared<CreateCurrencyFlyingObjectAction>("ruby", 5, engine::Vector2{}, "")},
        {"no flyer for 0", std::make_shared<CreateFlyingObjectAction>(flyers(COIN), 0)},
        {"flyers arriving in their first step", std::make_shared<CreateFlyingObjectAction>(flyers(INSTANT), 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A queue per case keeps a case that fails to complete from holding back the others. No
        // Frame runs here, so each action has to finish within its own Push.
        ActionQueue& q = queues[c.what];
        q.Push(c.action);
        EXPECT_FALSE(q.HasAction());
    }
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "ruby"));

    // Flyers that someone else let go, and that arrived, before the action started.
    bool open = false;
    PushGate(queue(), open);
    // Created but held by the gate, so both flyers are still paused when the test releases them
    // itself. They arrive before the action runs and no later event will announce them: its Start
    // has to notice that they have ended.
    auto early = std::make_shared<CreateFlyingObjectAction>(flyers(INSTANT), 2);
    queue().Push(early);
    auto after = PushMarker(queue());
    ASSERT_EQ(early->SpawnedObjects().size(), 2u);
    for (const auto& data : early->SpawnedObjects()) flying->ResumeFlyingObject(data);
    open = true;
    Frame();
    EXPECT_TRUE(after->started);
}

TEST_F(ActionsTest, FlyerAndStarActionsCompleteWhenTheirOwnFlyersHaveReachedTheirTargets) {
    int made = 0;
    auto many = std::make_shared<CreateFlyingObjectAction>(
        [&made] {
            ++made;
            auto data = std::make_shared<FlyingObjectData>();
            data->assetPath = COIN;
            return data;
        },
        25);
    ActionQueue& q = queues["many"];
    q.Push(many);
    auto afterMany = PushMarker(q);
    // The maker ran once per flyer and stopped at 20 of the 25 asked for, all within Push.
    EXPECT_EQ(made, 20);

    auto star = std::make_shared<CreateStarFlyingObjectAction>();
    queue().Push(star);
    auto afterStar = PushMarker(queue());
    ASSERT_EQ(star->SpawnedObjects().size(), 1u);
    const auto starData = std::dynamic_pointer_cast<CurrencyFlyingObjectData>(star->SpawnedObjects()[0]);
    ASSERT_NE(starData, nullptr);
    EXPECT_EQ(starData->currencyId, "star");
    EXPECT_FLOAT_EQ(starData->currencyAmount, 1.0f);
    EXPECT_EQ(starData->assetPath, COIN);
    EXPECT_EQ(starData->targetId, "Currency_Star");
    EXPECT_FLOAT_EQ(starData->startViewportPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(starData->startViewportPosition.y, 0.3f);
    EXPECT_FLOAT_EQ(starData->xPercent, 0.72f);

    // Another flyer's arrival is not the star's.
    auto other = std::make_shared<FlyingObjectData>();
    other->assetPath = INSTANT;
    // Flies at once and arrives inside this call. The star action does not own this flyer, so it
    // has to tell its own arrivals from others.
    flying->CreateFlyingObject(other, false);
    ASSERT_TRUE(other->isReached);
    EXPECT_FALSE(afterStar->started);

    // Both actions must finish, but the star is matched frame by frame: its marker starts in the
    // very frame in which the star reaches its target.
    for (int frame = 0; frame < 40 && !(afterMany->started && afterStar->started); ++frame) {
        Frame();
        EXPECT_EQ(afterStar->started, starData->isReached) << "frame " << frame;
    }
    EXPECT_TRUE(afterMany->started);
    EXPECT_TRUE(afterStar->started);
}

// Every coin recorded in the rewards of `rewards`.
template <class Rewards>
std::vector<std::shared_ptr<FlyingObjectData>> CoinsOf(const Rewards& rewards) {
    std::vector<std::shared_ptr<FlyingObjectData>> coins;
    if (rewards)
        for (const auto& [id, reward] : *rewards)
            if (reward->flyingObjects)
                coins.insert(coins.end(), reward->flyingObjects->begin(), reward->flyingObjects->end());
    return coins;
}

TEST_F(ActionsTest, ARewardActionWithNothingToShowShowsNothingAndCompletesInItsStart) {
    // Neither source holds a reward; a chest name alone is not enough to bring up the popup. The
    // second push also relies on the first action having left the shared queue.
    for (auto action : {std::make_shared<RewardsWithPopupAction>(RewardResult{}),
                        std::make_shared<RewardsWithPopupAction>(FunctionData{}, "chest_1")}) {
        queue().Push(action);
        EXPECT_FALSE(queue().HasAction());
        EXPECT_EQ(action->CurrenciesDict(), nullptr);
        EXPECT_EQ(action->ItemsDict(), nullptr);
    }
    EXPECT_TRUE(layer.requests.empty());
}

TEST_F(ActionsTest, ARewardActionShowsItsPopupAndCompletesWhenEveryCoinOfEveryRewardHasReached) {
    RewardResult result;
    result.currencies.insert_or_assign("gold", 45.0);
    result.currencies.insert_or_assign("star", 2.0);
    auto action = std::make_shared<RewardsWithPopupAction>(result);
    queue().Push(action);
    auto after = PushMarker(queue());

    ASSERT_NE(action->CurrenciesDict(), nullptr);
    EXPECT_EQ(action->ItemsDict(), nullptr);
    const auto& gold = action->CurrenciesDict()->at("gold");
    const auto& star = action->CurrenciesDict()->at("star");
    EXPECT_DOUBLE_EQ(gold->amount, 45.0);
    ASSERT_TRUE(gold->flyingObjects && star->flyingObjects);
    // 45 gold gives 20 coins and 2 stars give 2, so the action has 22 arrivals to wait for across
    // two rewards.
    EXPECT_EQ(gold->flyingObjects->size(), 20u);
    EXPECT_EQ(star->flyingObjects->size(), 2u);
    ASSERT_EQ(layer.requests.size(), 1u);
    EXPECT_EQ(layer.requests[0].id, "reward_popup");
    auto shown = std::dynamic_pointer_cast<RewardPopupProperties>(layer.requests[0].properties);
    ASSERT_NE(shown, nullptr);
    // The popup gets the very map the action watches, so the coins it releases are the ones the
    // action waits for.
    EXPECT_EQ(shown->currencies, action->CurrenciesDict());
    EXPECT_EQ(shown->items, nullptr);
    EXPECT_EQ(shown->chestVisual, "");

    // The popup lets the coins go as it collects each reward; the gold alone is not enough.
    for (const auto& coin : *gold->flyingObjects) flying->ResumeFlyingObject(coin);
    // Ends as soon as the gold is in. The two star coins are still paused, so the marker must not
    // have started yet.
    for (int frame = 0; frame < 40 && !std::all_of(gold->flyingObjects->begin(), gold->flyingObjects->end(),
                                                   [](const auto& c) { return c->isReached; });
         ++frame)
        Frame();
    EXPECT_FALSE(after->started);
    for (const auto& coin : *star->flyingObjects) flying->ResumeFlyingObject(coin);
    for (int frame = 0; frame < 40 && !after->started; ++frame) {
        Frame();
        EXPECT_EQ(after->started, star->flyingObjects->at(0)->isReached && star->flyingObjects->at(1)->isReached);
    }
    EXPECT_TRUE(after->started);
}

TEST_F(ActionsTest, ARewardActionWithNoCoinLeftToWaitForCompletesInItsStart) {
    // Items only: the popup shows them, and nothing flies.
    FunctionData items;
    items.GetReturnData<ScriptItemReport>(RewardHelper::ITEMS).push_back({"sword", ItemRarity::Rare, nullptr});
    queue().Push(std::make_shared<RewardsWithPopupAction>(items, "chest_1"));
    // The queue is already free although no popup close was raised: completion depends on the
    // coins, not on the popup.
    EXPECT_FALSE(queue().HasAction());
    ASSERT_EQ(layer.requests.size(), 1u);
    auto shown = std::dynamic_pointer_cast<RewardPopupProperties>(layer.requests[0].properties);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->items, nullptr);
    ASSERT_EQ(shown->items->size(), 1u);
    EXPECT_EQ(shown->items->at(0).first, "sword");
    EXPECT_EQ(shown->currencies, nullptr);
    EXPECT_EQ(shown->chestVisual, "chest_1");

    // Coins that arrived while the action waited its turn.
    FunctionData gold;
    gold.GetReturnData<ScriptCurrencyReport>(RewardHelper::CURRENCIES).insert_or_assign("gold", 3.0);
    bool open = false;
    PushGate(queue(), open);
    // Created behind the gate, so its three paused coins exist and can be collected before it
    // starts.
    auto action = std::make_shared<RewardsWithPopupAction>(gold, "chest_1");
    queue().Push(action);
    auto after = PushMarker(queue());
    const auto coins = CoinsOf(action->CurrenciesDict());
    ASSERT_EQ(coins.size(), 3u);
    for (const auto& coin : coins) flying->ResumeFlyingObject(coin);
    // Steps the engine without updating the queues, so the coins fly while the action stays
    // unstarted.
    for (int frame = 0; frame < 40 && !coins.back()->isReached; ++frame) h.Step(FRAME);
    ASSERT_TRUE(std::all_of(coins.begin(), coins.end(), [](const auto& c) { return c->isReached; }));
    open = true;
    // The action starts in this pass, finds no coin on its way and completes, and the marker
    // follows in the same pass.
    Frame();
    EXPECT_TRUE(after->started);
    EXPECT_EQ(layer.requests.size(), 2u);  // shown all the same
}

}  // namespace
