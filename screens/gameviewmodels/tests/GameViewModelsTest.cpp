// The counters, health bars and energy offer on a headless UI with a flying-object module: what
// they show, what they raise, and what they ask of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/gameservices/TimeService.h"
#include "core/gameutils/TimeHelper.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/gen/GameEventSystems.gen.h"
#include "ecs/events/gen/MetaEventSystems.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Animation.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "gameui/flying/CurrencyFlyingObjectData.h"
#include "screens/gameviewmodels/CurrencyViewModel.h"
#include "screens/gameviewmodels/EnergyViewModel.h"
#include "gameui/shortcuts/UIViews.h"
#include "battle/views/HeroViewModel.h"
#include "battle/views/MinionViewModel.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

constexpr const char* COIN = "Prefabs/UI/FlyingObjects/Coin";
// A sixteenth is exact in binary, so frame times add up without rounding: 32 frames are exactly 2
// seconds.
constexpr float FRAME = 1.0f / 16.0f;

// The two currencies fly with different images, which is how their coins are told apart in flight.
// The offer's price of 30 gold lies between the 10 and the 40 gold the refill test uses.
const char* const CONFIG = R"json({
  "gold": {"CurrencyConfig": {"floatingImageAsset": "Prefabs/UI/FlyingObjects/Coin",
                              "floatingImageTarget": "Currency_Gold"}},
  "energy": {"CurrencyConfig": {"floatingImageAsset": "Prefabs/UI/FlyingObjects/EnergyCoin",
                                "floatingImageTarget": "Currency_Energy"}},
  "energy_offer": {"EnergyConfig": {"refillCost": 30, "refillCostCurrency": "gold", "adRewardAmount": 5}}
})json";

class GameViewModelsTest : public ::testing::Test {
protected:
    // Order matters here. The contexts are replaced first, so that the config and the event
    // systems work on this test's own set. The UI tree is built under an inactive root and
    // switched on once its layers and modules are assigned, so the manager does not start half
    // wired.
    GameViewModelsTest() {
        h.UseTemporaryResources();
        // Slow enough to stay in flight for the frames a test looks at.
        h.WriteResource(std::string(COIN) + ".json",
                        R"({"name": "Coin", "components": [{"type": "DefaultFlyingObject", "speed": 100}]})");
        RegisterFlyingBehaviours();
        Contexts::sharedInstance(std::make_unique<Contexts>());
        EXPECT_TRUE(ConfigManager::LoadJsonData(CONFIG));
        auto locator = std::make_shared<ServiceLocator>();
        auto time = std::make_shared<TimeService>();
        time->OnInit();
        locator->RegisterService<ITimeService>(time);
        GameServices::SetLocator(locator);

        engine::SceneObject* root = h.CreateObject("UI");
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        control = h.CreateObject("Control", root)->AddBehaviour<UIControlModule>();
        control->popupLayer = &layer;
        control->panelLayer = &layer;
        engine::SceneObject* canvas = h.CreateObject("Flying", root);
        engine::RectTransform::Ensure(*canvas).sizeDelta({1080, 1920});
        flying = canvas->AddBehaviour<FlyingObjectModule>();
        manager->modules = {control.get(), flying};
        // The shop is opened with a callback that writes into its properties, so the recording
        // layer needs a way to make them.
        layer.defaults["shop_popup"] = [] { return std::make_shared<ShopPopupProperties>(); };
        root->SetActive(true);
        h.Step(FRAME);
        // Created after the contexts were replaced, since they are bound to the instance they are
        // given.
        events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
        gameEvents = std::make_unique<GameEventSystems>(Contexts::sharedInstance());
    }
    // The locator is global and would outlive the test. The layer pointers are cleared because
    // `layer` is declared after `h` and so destroyed before it, while the control module still
    // lives in the engine's scene.
    ~GameViewModelsTest() override {
        GameServices::SetLocator(nullptr);
        if (UIControlModule* c = control.get()) {
            c->popupLayer = nullptr;
            c->panelLayer = nullptr;
        }
    }

    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaEntity* Currency(const std::string& id, double amount) {
        MetaEntity* e = meta().CreateEntity();
        e->AddUniqueId(id);
        e->AddCurrency(amount);
        return e;
    }
    // `isReached` is left at its default, so the coin counts as in flight until a test sets the
    // flag.
    std::shared_ptr<CurrencyFlyingObjectData> Coin(const std::string& currency, float amount) {
        auto coin = std::make_shared<CurrencyFlyingObjectData>();
        coin->assetPath = COIN;
        coin->currencyId = currency;
        coin->currencyAmount = amount;
        coin->startViewportPosition = {0.5f, 0.5f, 0.0f};
        coin->endViewportPosition = {0.5f, 0.9f, 0.0f};
        return coin;
    }
    // Delivers the component events of the frame, as the main loop's event systems do.
    void Events() {
        static_cast<ecs::IExecuteSystem&>(*events).Execute();
        static_cast<ecs::IExecuteSystem&>(*gameEvents).Execute();
    }
    // The model sits on an inactive object with automatic initialization off, so a test can set
    // fields such as `currencyId` first and call Initialize itself.
    template <class VM>
    VM* Model(const std::string& name) {
        engine::SceneObject* o = h.CreateObject(name);
        o->SetActive(false);
        auto* model = o->AddBehaviour<VM>();
        model->initializationMode = ViewModelInitializationMode::None;
        return model;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the rest.
    engine::testing::HeadlessEngine h;
    ui_testing::RecordingLayer layer;
    engine::ObjectRef<UIControlModule> control;
    FlyingObjectModule* flying = nullptr;
    std::unique_ptr<MetaEventSystems> events;
    std::unique_ptr<GameEventSystems> gameEvents;
};

// Three coins of 10 against a wallet of 1000 give 970 at first. The expected list of raised names
// also shows that a currency that is not rechargeable raises no "Time".
TEST_F(GameViewModelsTest, ACounterLeavesOutCoinsInFlightAndGrowsAsEachArrives) {
    MetaEntity* gold = Currency("gold", 1000.0);
    auto* counter = Model<CurrencyViewModel>("GoldCounter");
    counter->currencyId = "gold";
    std::vector<std::string> raised;
    counter->PropertyChanged.Add({this, [&](AViewModel*, const std::string& name) { raised.push_back(name); }});
    std::vector<std::shared_ptr<CurrencyFlyingObjectData>> coins{Coin("gold", 10), Coin("gold", 10), Coin("gold", 10)};
    // The coins take off before Initialize, so the very first number has to leave them out.
    for (const auto& coin : coins) flying->CreateFlyingObject(coin, true);
    auto energyCoin = Coin("energy", 50);  // another currency's coins fly as another template
    energyCoin->assetPath = "Prefabs/UI/FlyingObjects/EnergyCoin";
    flying->CreateFlyingObject(energyCoin, true);
    counter->Initialize(BindingValue());
    EXPECT_EQ(counter->Amount(), 970);
    EXPECT_EQ(raised, std::vector<std::string>{"Amount"});

    // The expected values double as indices: 980 gives coin 0, 990 coin 1 and 1000 coin 2. The
    // flag is set by hand and no frame is stepped, so the result does not depend on flight times.
    for (const int expected : {980, 990, 1000}) {
        const auto& coin = coins[static_cast<std::size_t>((expected - 980) / 10)];
        coin->isReached = true;
        counter->OnCurrency(gold, gold->currency().amount);
        EXPECT_EQ(counter->Amount(), expected);
    }

    // Halves go to the even whole number; a change of another currency is not shown.
    counter->OnCurrency(gold, 10.5);
    EXPECT_EQ(counter->Amount(), 10);
    counter->OnCurrency(gold, 11.5);
    EXPECT_EQ(counter->Amount(), 12);
    // This entity has no unique id, so OnCurrency returns before it changes the number.
    counter->OnCurrency(meta().CreateEntity(), 3.0);
    EXPECT_EQ(counter->Amount(), 12);

    counter->Destroy();
    // Gone because the counter was the entity's sole listener.
    EXPECT_FALSE(gold->hasCurrencyListener());
}

TEST_F(GameViewModelsTest, ARechargeableCounterShowsItsTimeAndInfiniteState) {
    MetaEntity* energy = Currency("energy", 3.0);
    // The mark must precede Initialize, which looks at it once to decide on the recharge
    // subscriptions.
    energy->isCurrencyRechargable(true);
    auto* counter = Model<CurrencyViewModel>("EnergyCounter");
    counter->currencyId = "energy";
    counter->Initialize(BindingValue());
    // No recharge component exists yet, so Initialize takes the branch for a full currency.
    EXPECT_EQ(counter->Time(), "Full");
    EXPECT_FALSE(counter->IsInfinite());

    // 10 of 70 seconds have passed, so 60 remain. The counter learns of it when Events runs the
    // event systems, not when the component is added.
    energy->AddCurrencyRecharge(10.0f, 70.0f);
    Events();
    EXPECT_EQ(counter->Time(), TimeHelper::FormatTime(60.0));
    energy->AddInfiniteCurrency(90.0);
    Events();
    EXPECT_TRUE(counter->IsInfinite());
    EXPECT_EQ(counter->InfiniteRemainingTime(), TimeHelper::FormatTime(90.0));

    counter->Destroy();
    EXPECT_FALSE(energy->hasCurrencyListener());
    EXPECT_FALSE(energy->hasCurrencyRechargeListener());
    EXPECT_FALSE(energy->hasInfiniteCurrencyListener());
}

TEST_F(GameViewModelsTest, RefillPaysThroughTheEnergySystemOrOpensTheShop) {
    Currency("gold", 10.0);
    auto* offer = Model<EnergyViewModel>("Energy");
    offer->Initialize(BindingValue());
    EXPECT_EQ(offer->AdRewardAmount(), 5);
    // Looks for the number alone, leaving the rest of the currency format free to change.
    EXPECT_NE(offer->RefillCost().find("30"), std::string::npos);

    // The fixture runs event systems but no energy system, so a request stays in the context to be
    // counted and read.
    const auto requests = [&] { return meta().GetGroup(MetaMatcher::AddEnergy()).count(); };
    offer->Refill();  // 10 gold cannot pay 30
    EXPECT_EQ(requests(), 0u);
    ASSERT_EQ(layer.requests.size(), 1u);
    EXPECT_EQ(layer.requests[0].id, "shop_popup");
    EXPECT_EQ(std::static_pointer_cast<ShopPopupProperties>(layer.requests[0].properties)->source, "refill");

    // 40 gold covers the price of 30, so the same call now takes the request branch.
    CurrencyExtensions::SetCurrency(meta(), "gold", 40.0);
    offer->Refill();
    ASSERT_EQ(requests(), 1u);
    const AddEnergyComponent& request = meta().GetGroup(MetaMatcher::AddEnergy()).GetEntities()[0]->addEnergy();
    EXPECT_EQ(request.amount, -1);
    EXPECT_EQ(request.cost, 30);
    EXPECT_EQ(request.costCurrency, "gold");
    // Still the one request from the first Refill: the paid one opened no second shop.
    EXPECT_EQ(layer.requests.size(), 1u);
}

TEST_F(GameViewModelsTest, HealthBarsFollowTheirOwnersAndAnUpgradePlaysItsEffectForTwoSeconds) {
    // The first number is the hero's maximum health, which the bar divides by: 150 of 200 is 0.75.
    game().SetHeroStats(200.0, 10.0);
    GameEntity* hero = game().CreateEntity();
    hero->AddHero(false, Vector2{});
    hero->AddHealth(150.0);
    auto* bar = Model<HeroViewModel>("HeroBar");
    auto* effects = h.CreateObject("Effects");
    auto* hit = effects->AddBehaviour<engine::ParticleSystem>();
    auto* maxHealth = h.CreateObject("MaxHealth")->AddBehaviour<engine::ParticleSystem>();
    auto* healthEffect = h.CreateObject("Health")->AddBehaviour<engine::ParticleSystem>();
    bar->HitParticle = hit;
    bar->MaxHealthParticle = maxHealth;
    bar->HealthParticle = healthEffect;
    // Started beforehand, so that the check after Initialize proves it was stopped rather than
    // idle all along.
    hit->Play(true);
    bar->Initialize(BindingValue());
    EXPECT_FALSE(hit->isPlaying());  // the effects start stopped
    EXPECT_EQ(bar->Health(), 0.75f);

    // The bar follows either side of the fraction: 50 of 200 is 0.25, then a maximum lowered to
    // 100 makes the same 50 health 0.5.
    hero->ReplaceHealth(50.0);
    Events();
    EXPECT_EQ(bar->Health(), 0.25f);
    game().ReplaceHeroStats(100.0, 10.0);
    Events();
    EXPECT_EQ(bar->Health(), 0.5f);

    bar->sceneObject().SetActive(true);
    // Called directly instead of through the event systems. The upgraded stat selects the effect,
    // so the hit effect must stay still.
    bar->OnAnyHeroStatUpdated(hero, StatType::MaxHealth);
    EXPECT_TRUE(maxHealth->isPlaying());
    EXPECT_FALSE(hit->isPlaying());
    // 31 frames are 1.9375 seconds, just short of the two; the next two frames bring it to 2.0625,
    // just past them.
    h.StepFrames(31, FRAME);
    EXPECT_TRUE(maxHealth->isPlaying());
    h.StepFrames(2, FRAME);
    EXPECT_FALSE(maxHealth->isPlaying());

    GameEntity* minion = game().CreateEntity();
    minion->AddHealth(40.0);
    auto* minionBar = Model<MinionViewModel>("MinionBar");
    // A minion has no maximum set here, so the health at Initialize, 40, counts as full: 40 gives
    // 1 and a later 10 gives 0.25.
    minionBar->Initialize(*minion);
    EXPECT_EQ(minionBar->Health(), 1.0f);
    minion->ReplaceHealth(10.0);
    Events();
    EXPECT_EQ(minionBar->Health(), 0.25f);
    minionBar->Destroy();
    bar->Destroy();
    // The bars registered on these entities, which outlive them, so Destroy has to leave no
    // listener behind.
    EXPECT_FALSE(minion->hasHealthListener());
    EXPECT_FALSE(hero->hasHealthListener());
    EXPECT_FALSE(hero->hasAnyHeroStatsListener());
    EXPECT_FALSE(hero->hasAnyHeroStatUpdatedListener());
}

}  // namespace
