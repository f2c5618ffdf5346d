/*
 * Builds a whole game UI in process for the popup tests and takes it down again. The constructor
 * resets the shared contexts, starts the services with the doubles put in, loads the currency
 * config and only then instantiates the UI root, so the data is in place before the UI exists. A
 * test opens a popup, calls Settle to run half a second of frames, then reads or presses nodes by
 * their path below the popup of a given type. Pausing is observed in two ways: by the flag in the
 * game state and by a collector that notices when that state is replaced.
 */
#pragma once
// The shipped UI root with the game's popups, over a fresh contexts root with a game state, and
// service doubles that record what the settings popup asks of them. Popups are opened through
// the shortcuts and their transitions run to the end in Settle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/services/AbstractService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/popups/PopupBehaviours.h"
#include "screens/popups/RewardPopup.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/audio/AudioService.h"
#include "services/identity/IGdprService.h"
#include "services/notifications/INotification.h"
#include "startup/StartupScriptFunctions.h"
#include "startup/testing/TestServices.h"
#include "ui/framework/UIControlModule.h"
#include "ui/framework/UIManager.h"
#include "ui/layers/UILayerBehaviours.h"

namespace popups_testing {

// The gold currency the wallet and the coins need (its coins fly as the shipped xp coin, which
// carries a flyer behaviour), and an item.
inline constexpr const char* GOLD_COIN = "Prefabs/UI/FlyingObjects/XP";
// The image asset of gold has to stay equal to GOLD_COIN, because the tests look the flying coins
// up by that path. The sword has no CurrencyConfig, which is what sets it apart from a currency.
inline constexpr const char* POPUPS_CONFIG = R"({
  "gold": {"CurrencyConfig": {"initialAmount": 0, "textSprite": "Currencies_Gold",
                              "floatingImageAsset": "Prefabs/UI/FlyingObjects/XP",
                              "floatingImageTarget": "Currency_Gold", "collectSound": "", "shopCategory": ""}},
  "sword": {"Info": {"name": "Sword"}}
})";

// The currencies that the shipped shop's prices and contents name, beside the gold above.
inline constexpr const char* SHOP_CURRENCIES = R"({
  "diamond": {"CurrencyConfig": {"initialAmount": 0, "textSprite": "Currencies_Diamond",
                                 "floatingImageAsset": "Prefabs/UI/FlyingObjects/XP",
                                 "floatingImageTarget": "Currency_Gold", "collectSound": "", "shopCategory": ""}},
  "energy": {"CurrencyConfig": {"initialAmount": 0, "textSprite": "Currencies_Energy",
                                "floatingImageAsset": "Prefabs/UI/FlyingObjects/XP",
                                "floatingImageTarget": "Currency_Gold", "collectSound": "", "shopCategory": ""}},
  "normal_key": {"CurrencyConfig": {"initialAmount": 0, "textSprite": "Currencies_NormalKey",
                                    "floatingImageAsset": "Prefabs/UI/FlyingObjects/XP",
                                    "floatingImageTarget": "Currency_Gold", "collectSound": "", "shopCategory": ""}},
  "golden_key": {"CurrencyConfig": {"initialAmount": 0, "textSprite": "Currencies_GoldenKey",
                                    "floatingImageAsset": "Prefabs/UI/FlyingObjects/XP",
                                    "floatingImageTarget": "Currency_Gold", "collectSound": "", "shopCategory": ""}}
})";

// The audio service over a memory persistence, counting the switch setters.
class CountingAudio : public AudioService {
public:
    using AudioService::AudioService;
    // Counts the call and still forwards it, so the switch really changes and a test can check
    // both the number of calls and the resulting state.
    bool EnableMusic(bool on) override {
        ++setterCalls;
        return AudioService::EnableMusic(on);
    }
    bool EnableEffects(bool on) override {
        ++setterCalls;
        return AudioService::EnableEffects(on);
    }
    // Counts both setters together. A test that calls a setter itself in its preparation has to
    // put this back to 0 before it measures.
    int setterCalls = 0;
};

// Keeps what is asked of it apart from what it reports: EnableNotifications only adds to the
// record and leaves the stored answer as the test set it.
class RecordingNotification : public AbstractService, public INotification {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void SendNotification(const std::string&, const std::string&, engine::DateTime, std::optional<int>, bool,
                          const std::string&, const std::string&, const std::string&) override {}
    void CancelAllNotifications() override {}
    void DismissAllNotifications() override {}
    void EnableNotifications(bool val) override { enabled.push_back(val); }
    bool isNotificationsEnable() override { return stored; }
    LocalNotificationManager* GetNotificationManager() override { return nullptr; }

    // The answer of isNotificationsEnable, set by a test before the settings popup opens.
    bool stored = true;
    std::vector<bool> enabled;  // every call, in order
};

// Derive tests from this with TEST_F; gtest constructs a new fixture for every test, so config,
// contexts and UI are built again each time.
class PopupsTest : public ::testing::Test {
protected:
    PopupsTest() {
        // Drops the shared contexts first, since the entities created below must land in the new
        // ones.
        Contexts::sharedInstance(nullptr);
        RegisterUISceneBehaviours();
        persistence.OnInit();
        // Runs after persistence.OnInit, because the audio double handed over here already refers
        // to that persistence.
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string(),
                                                                   ServiceOverrides()
                                                                       .Use<IAudioService>(audio)
                                                                       .Use<INotification>(notification)
                                                                       .Use<IGdprService>(gdpr)
                                                                       .Use<IAnalyticsService>(analytics));

        EXPECT_TRUE(ConfigManager::LoadJsonData(POPUPS_CONFIG));
        MetaEntity* gold = meta().CreateEntity();
        // The unique id has to match the key in POPUPS_CONFIG. The amount starts at 0, so a test
        // can read a payment directly as the new balance.
        gold->AddUniqueId("gold");
        gold->AddCurrency(0);
        // The shop writes its opening count, source and open time into this data, and the shop
        // metrics test reads them back.
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        game().CreateEntity()->AddGameState(false);
        // Created after the state was added, so that this first addition is not counted: a popup
        // that pauses in place must leave the count at 0.
        gameStateChanges = game().CreateCollector(GameMatcher::GameState());
        root = engine::Template::Load(UI_ROOT_TEMPLATE)->Instantiate();
        root->SetActive(true);
    }
    // Ends the services before any member is destroyed. Left to the member order, the collector
    // declared after them would go first.
    ~PopupsTest() override { services.reset(); }

    // Makes a warning or error logged during a test fail that test. It runs before the destructor,
    // so lines logged while the services end are not compared.
    void TearDown() override { EXPECT_EQ(Problems(), std::vector<std::string>{}); }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    bool Paused() { return game().gameState().isPause; }
    // Replacements of the game state (the event its listeners hear) since the last call.
    int TakeGameStateChanges() {
        const int n = gameStateChanges->count();
        // Clearing makes the next call count from here, so a test can check opening and closing
        // separately.
        gameStateChanges->ClearCollectedEntities();
        return n;
    }

    // The shipped shop catalogue with the currencies it names, each held at 0.
    void LoadShippedShop() {
        RegisterStartupScriptFunctions();
        EXPECT_TRUE(ConfigManager::LoadJsonFile("Data/Shop"));
        EXPECT_TRUE(ConfigManager::LoadJsonData(SHOP_CURRENCIES));
        // These ids are the keys of SHOP_CURRENCIES. Gold is left out because the constructor has
        // already created it.
        for (const char* id : {"diamond", "energy", "normal_key", "golden_key"}) {
            MetaEntity* e = meta().CreateEntity();
            e->AddUniqueId(id);
            e->AddCurrency(0);
        }
    }

    static void ShowPopup(const std::string& id) { UIManager::GetModule<UIControlModule>()->ShowPopup(id); }
    static void HidePopup(const std::string& id) { UIManager::GetModule<UIControlModule>()->HidePopup(id); }
    // Runs the transitions to their end.
    void Settle() { harness.StepSeconds(0.5, 0.05f); }

    // The error and warning lines logged so far.
    std::vector<std::string> Problems() {
        std::vector<std::string> lines;
        for (const auto& line : harness.log().Lines())
            if (line.level != engine::LogLevel::Info) lines.push_back(line.text);
        return lines;
    }

    template <class T>
    T& Popup() {
        // The true includes inactive objects, so a popup is also found before it opens and after
        // it has closed.
        auto found = root->GetBehavioursInChildren<T>(true);
        // An EXPECT because ASSERT cannot be used in a function that returns a value; with no
        // match, at(0) below throws and ends the test.
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    template <class T>
    engine::SceneObject& Node(const std::string& path) {
        engine::SceneObject* o = Popup<T>().sceneObject().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    const std::string& TextOf(const std::string& path) {
        // Returns a reference to the live text, so compare it before stepping on.
        return Node<T>(path).template GetBehaviour<engine::Text>()->text;
    }
    template <class T>
    void Press(const std::string& path) {
        Node<T>(path).template GetBehaviour<engine::Button>()->Press();
    }

    // Declared first and therefore destroyed last, after the members that were set up on top of
    // it.
    engine::testing::HeadlessEngine harness;
    MemoryCorePersistence persistence;
    // Takes a reference to the persistence, which has to be declared above it to be constructed
    // earlier and destroyed later.
    std::shared_ptr<CountingAudio> audio = std::make_shared<CountingAudio>(persistence);
    std::shared_ptr<RecordingNotification> notification = std::make_shared<RecordingNotification>();
    std::shared_ptr<startup_testing::AcceptedGdpr> gdpr = std::make_shared<startup_testing::AcceptedGdpr>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<startup_testing::TestServices> services;
    std::unique_ptr<ecs::Collector<GameEntity>> gameStateChanges;
    // Not owned here: the fixture never deletes the root.
    engine::SceneObject* root = nullptr;
};

}  // namespace popups_testing
