// The stat upgrades bought with gold (rising prices and amounts, the health refill's truncation and
// floor, the refusals and their messages, requests without a hero) and both answers to the revive
// offer, on a headless frame with the upgrade, revive, destroy-timer and action-queue systems in
// their places in the game's root list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "battle/upgrades/HeroReviveSystem.h"
#include "battle/upgrades/HeroStatsUpgradeSystem.h"
#include "battle/upgrades/StatsUpgradeExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "core/gameservices/VFXService.h"
#include "core/services/AppServices.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "startup/testing/TestServices.h"
#include "tutorial/events/TutorialEvents.h"
#include "ui/flying/FlyingBehaviours.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/framework/UICameraModule.h"
#include "ui/framework/UIManager.h"

namespace {

using Strings = std::vector<std::string>;

// Strength costs 20 + 15k for 3 + 0.5k damage, a refill 10 + 5k for 30 + 5k health, more maximum
// health 25 + 15k for 20 + 5k; a revive costs 5 diamonds.
constexpr const char* HERO_CONFIG = R"({"hero_config": {"HeroConfig": {
  "hitUpgradeAmount": 3, "hitUpgradeAmountMultiplier": 0.5, "hitUpgradeCost": 20, "hitUpgradeCostMultiplier": 15,
  "healthUpgradeAmount": 30, "healthUpgradeAmountMultiplier": 5, "healthUpgradeCost": 10,
  "healthUpgradeCostMultiplier": 5, "maxHealthUpgradeAmount": 20, "maxHealthUpgradeAmountMultiplier": 5,
  "maxHealthUpgradeCost": 25, "maxHealthUpgradeCostMultiplier": 15, "reviveCost": 5}}})";

// A fresh contexts root with the configuration above, gold and diamonds, the hero's stats (maximum
// 100.9, damage 10) and counters, the play state and a hero; the game's services;
// a user interface with a camera and the flying-object module, whose texts are recorded.
class UpgradesTest : public ::testing::Test {
protected:
    // The order matters: the services need the harness's data path, the two service handles need
    // the services, and the systems are created last, when config, entities and user interface are
    // in place.
    UpgradesTest() {
        Contexts::sharedInstance(nullptr);
        RegisterGameServiceBehaviours();
        RegisterFlyingBehaviours();
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        vfx = GameServices::VFX();
        queues = GameServices::ActionQueue();

        EXPECT_TRUE(ConfigManager::LoadJsonData(HERO_CONFIG));
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        // Both balances start at zero, so each test grants exactly the money it needs.
        for (const char* id : {"gold", "diamond"}) {
            MetaEntity* currency = meta().CreateEntity();
            currency->AddUniqueId(id);
            currency->AddCurrency(0);
        }
        // The fractional maximum makes the refill's truncation visible: refills stop at 100, not
        // at 100.9.
        game().SetHeroStats(100.9, 10);
        game().SetStatsUpgradeCounter(0, 0, 0);
        game().CreateEntity()->AddGameState(false);
        game().CreateEntity()->AddCamera(nullptr);
        hero = game().CreateEntity();
        hero->AddHero(false, {0, 0});
        hero->AddPosition({2, 3, 0});
        hero->AddHealth(10);

        engine::SceneObject* root = harness.CreateObject("UI");
        // The tree is put together while inactive and switched on only when the manager has its
        // modules and the camera module its camera.
        root->SetActive(false);
        auto* manager = root->AddBehaviour<UIManager>();
        auto* cameraModule = harness.CreateObject("Camera", root)->AddBehaviour<UICameraModule>();
        cameraModule->camera = harness.CreateObject("UICamera")->AddBehaviour<engine::Camera>();
        auto* flying = harness.CreateObject("Flying", root)->AddBehaviour<FlyingObjectModule>();
        manager->modules = {cameraModule, flying};
        root->SetActive(true);
        flying->OnFlyingObjectCreated.Add({this, [this](FlyingObjectModule*, const FlyingObjectEventArgs& e) {
                                               // Flying objects that carry no text fail the cast
                                               // and are not recorded.
                                               if (auto* text = dynamic_cast<TextFlyingObjectData*>(e.data.get()))
                                                   texts.push_back(text->text);
                                           }});
        TutorialEventDispatcher::AddAnyEventListener(
            {this, [this](const std::string& id, const TutorialEventData&) { tutorialEvents.push_back(id); }});

        // Besides the two systems under test, the destroy timer is needed for announcements to
        // expire and the action queue for the delayed answers to the revive offer.
        Game::CreateSystems(pass, Contexts::sharedInstance(),
                            {"HeroStatsUpgradeSystem", "HeroReviveSystem", "DestroyTimerSystem", "GameCleanupSystems",
                             "ActionQueueSystem"});
    }
    ~UpgradesTest() override {
        // The registered listener captures this fixture, so it must be gone before the fixture is.
        TutorialEventDispatcher::RemoveAnyEventListener({this, [](const std::string&, const TutorialEventData&) {}});
        // The fixture gives up its own shares of the two services before the object that set them
        // up is destroyed.
        vfx.reset();
        queues.reset();
        services.reset();
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    double Gold() { return CurrencyExtensions::GetCurrency(meta(), "gold"); }
    double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), "diamond"); }
    void SetGold(double amount) { CurrencyExtensions::SetCurrency(meta(), "gold", amount); }

    // Time advances first, then the systems run, then cleanup. The default step of 0.25 is exact
    // in binary, so four frames make exactly one second and eight make two, with no rounding to
    // shift an expiry by a frame.
    void Frame(float dt = 0.25f) {
        harness.Step(dt);
        static_cast<ecs::IExecuteSystem&>(pass).Execute();
        static_cast<ecs::ICleanupSystem&>(pass).Cleanup();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Only creates the request; a frame has to follow before it is handled.
    GameEntity* Request(StatType type) {
        GameEntity* request = game().CreateEntity();
        request->AddStatsUpgrade(type);
        return request;
    }
    // One request of `type`, handled in one frame.
    void Buy(StatType type) {
        Request(type);
        Frame();
    }
    // Uses up one frame itself, which the frame counts after an answer have to include.
    void Answer(bool isRevive) {
        game().CreateEntity()->AddReviveHero(isRevive);
        Frame();
    }
    std::vector<StatType> Announced() {
        std::vector<StatType> types;
        for (GameEntity* e : game().GetGroup(GameMatcher::HeroStatUpdated()).GetEntities()) {
            types.push_back(e->heroStatUpdated().type);
        }
        return types;
    }
    // Counts both kinds of request, so zero means that neither system left one behind.
    int Requests() {
        return static_cast<int>(game().GetGroup(GameMatcher::StatsUpgrade()).count() +
                                game().GetGroup(GameMatcher::ReviveHero()).count());
    }
    const StatsUpgradeCounterComponent& Counter() { return game().statsUpgradeCounter(); }

    // Declared first, so it is destroyed last, after the services and systems that were set up on
    // it.
    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;
    std::shared_ptr<VFXService> vfx;
    std::shared_ptr<ActionQueueService> queues;
    GameEntity* hero = nullptr;
    Strings texts;  // the flying texts, in order
    Strings tutorialEvents;
    Feature pass;
};

TEST_F(UpgradesTest, EachPurchasePaysTheRisingPriceAppliesTheRisingAmountAnnouncesAndCounts) {
    SetGold(1000);
    Buy(StatType::Hit);
    Buy(StatType::Hit);
    // The first purchase adds 3 + 0.5 * 0 = 3 and the second 3 + 0.5 * 1 = 3.5.
    EXPECT_EQ(game().heroStats().damage, 10 + 3 + 3.5);
    EXPECT_EQ(Gold(), 1000 - 20 - 35);

    Buy(StatType::MaxHealth);
    Buy(StatType::MaxHealth);
    // The expected sum adds in the same order as the purchases did, so both sides round alike and
    // can be compared exactly.
    EXPECT_EQ(game().heroStats().maxHealth, 100.9 + 20 + 25);
    EXPECT_EQ(game().heroStats().damage, 16.5);
    EXPECT_EQ(hero->health().health, 10.0);  // more maximum health heals nothing
    // 55 went on the two hits; the two maximum health purchases cost 25 and 25 + 15 = 40.
    EXPECT_EQ(Gold(), 1000 - 55 - 25 - 40);

    // Refills of 30, 35 and 40 for 10, 15 and 20 gold; the third stops at the truncated maximum.
    game().ReplaceHeroStats(100.9, 16.5);
    // 10 + 30 = 40 and 40 + 35 = 75; the third would reach 75 + 40 = 115 and is cut to 100.
    for (double expected : {40.0, 75.0, 100.0}) {
        Buy(StatType::Health);
        EXPECT_EQ(hero->health().health, expected);
    }
    // 120 is the total of the four earlier purchases, 55 + 65.
    EXPECT_EQ(Gold(), 1000 - 120 - 10 - 15 - 20);
    // Three refills are counted, so the fourth costs 10 + 5 * 3 = 25.
    EXPECT_EQ(StatsUpgradeExtensions::GetUpgradeCost(StatType::Health), 25.0);  // what the panel shows next
    // Two hits are counted, so the third would add 3 + 0.5 * 2 = 4.
    EXPECT_EQ(StatsUpgradeExtensions::GetUpgradeAmount(StatType::Hit), 4.0);

    EXPECT_EQ(Counter().damageCounter, 2);
    EXPECT_EQ(Counter().maxHealthCounter, 2);
    EXPECT_EQ(Counter().healthCounter, 3);
    EXPECT_EQ(tutorialEvents,
              (Strings{"StrengthUpgradeUsed", "StrengthUpgradeUsed", "MaxHealthUpgradeUsed", "MaxHealthUpgradeUsed",
                       "HealthUpgradeUsed", "HealthUpgradeUsed", "HealthUpgradeUsed"}));
    // All seven prices together: 20 + 35 + 25 + 40 + 10 + 15 + 20.
    EXPECT_EQ(meta().playerMetrics().data->totalGoldSpent, 165.0);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(Requests(), 0);
    // Frames of 0.25 s: the announcements of the last three frames still live.
    EXPECT_EQ(Announced(), (std::vector<StatType>{StatType::Health, StatType::Health, StatType::Health}));
    // Three more frames complete the second of the newest announcement, whose first frame was that
    // of its purchase.
    Frames(3);
    EXPECT_TRUE(Announced().empty());
}

TEST_F(UpgradesTest, ARefillTruncatesNeverLowersHealthAndIsRefusedAtTheTruncatedMaximum) {
    struct Case {
        double health;
        double amount;
        double expected;
        bool paid;
    };
    const Case cases[] = {
        {95.5, 30, 100, true},  // both truncated
        {50.2, 0.5, 50.2, true},  // trunc(50.7) is below the health: kept
        {99.9, 0.05, 99.9, true}, {100, 30, 100, false},  // 100 is not below 100 of 100.9
        {150, 30, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        // Exactly the price of a first refill, so a paid case ends with no gold and a refused one
        // with all 10.
        SetGold(10);
        texts.clear();
        // Written into the live config. With the counter at zero the step adds nothing, so the
        // refill is exactly `amount`.
        Contexts::sharedInstance().config().heroConfig().healthUpgradeAmount = c.amount;
        // Without this reset a case after a paid one would face a price of 15 and fail for lack of
        // gold.
        game().ReplaceStatsUpgradeCounter(0, 0, 0);
        hero->ReplaceHealth(c.health);
        Buy(StatType::Health);
        EXPECT_EQ(hero->health().health, c.expected);
        EXPECT_EQ(Gold(), c.paid ? 0.0 : 10.0);
        EXPECT_EQ(Counter().healthCounter, c.paid ? 1 : 0);
        EXPECT_EQ(texts, c.paid ? Strings{} : Strings{"Health at max!"});
    }
}

TEST_F(UpgradesTest, ThePaidRefillShowsItsEffectAboveTheHero) {
    SetGold(10);
    const int before = vfx->PlayingCount();
    Buy(StatType::Health);
    ASSERT_EQ(vfx->PlayingCount(), before + 1);
    // Relies on the effect being the newest root object of the scene.
    engine::SceneObject* effect = harness.engine().activeScene().rootObjects().back();
    EXPECT_EQ(effect->name(), "HealthUpgrade");
    // The hero stands at (2, 3, 0) and the effect's offset is one unit up.
    EXPECT_EQ(effect->transform().position(), engine::Vector3(2, 4, 0));
    // The announcement lives one second: its frame and two more of 0.25 s, gone in the third.
    Frames(2);
    EXPECT_EQ(Announced(), std::vector<StatType>{StatType::Health});
    Frame();
    EXPECT_TRUE(Announced().empty());
}

TEST_F(UpgradesTest, WithoutGoldOrWithoutAHeroNothingChangesAndTheRequestIsConsumed) {
    // Just below the cheapest price, the refill's 10, so all three kinds are refused.
    SetGold(9.5);
    for (StatType type : {StatType::Hit, StatType::Health, StatType::MaxHealth}) Buy(type);
    EXPECT_EQ(texts, (Strings{"Not enough \ngold!", "Not enough \ngold!", "Not enough \ngold!"}));
    hero->isDestroyed(true);  // gone this frame, as in the restart frame
    // Enough for any purchase, so from here on only the missing hero can stop one.
    SetGold(1000);
    Request(StatType::Hit);
    Frame();
    // A second request one frame later, when the cleanup systems have run since the hero was
    // marked.
    Buy(StatType::MaxHealth);
    EXPECT_EQ(Gold(), 1000.0);
    EXPECT_EQ(game().heroStats().maxHealth, 100.9);
    EXPECT_EQ(game().heroStats().damage, 10.0);
    EXPECT_EQ(Counter().damageCounter + Counter().healthCounter + Counter().maxHealthCounter, 0);
    EXPECT_TRUE(Announced().empty());
    EXPECT_TRUE(tutorialEvents.empty());
    // Still the three gold messages: a request without a hero is dropped silently.
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(UpgradesTest, APaidReviveBringsTheHeroBackWhereItFellAndResumesPlayTwoSecondsLater) {
    hero->Destroy();
    game().gameState().isPause = true;
    game().SetHeroDeadPosition({3, 7, 2});
    // One diamond short of the price of 5.
    CurrencyExtensions::SetCurrency(meta(), "diamond", 4);
    Answer(true);
    EXPECT_EQ(texts, Strings{"Not enough \ndiamonds!"});
    EXPECT_EQ(game().heroEntity(), nullptr);
    // The refused attempt leaves the record in place, and the next answer uses it.
    EXPECT_TRUE(game().hasHeroDeadPosition());

    CurrencyExtensions::SetCurrency(meta(), "diamond", 12);
    Answer(true);
    EXPECT_EQ(Diamonds(), 7.0);
    ASSERT_NE(game().heroEntity(), nullptr);
    // x and y come from the death position; its z of 2 is replaced by 0.
    EXPECT_EQ(game().heroEntity()->position().value, engine::Vector3(3, 7, 0));
    // The new hero starts with the full maximum of 100.9; the truncation belongs to refills only.
    EXPECT_EQ(game().heroEntity()->health().health, 100.9);
    EXPECT_FALSE(game().hasHeroDeadPosition());
    // With the frame of the answer itself this makes eight frames, or two seconds.
    Frames(7);  // the wait ends in the eighth frame of 0.25 s, the callback runs in the next
    EXPECT_TRUE(game().gameState().isPause);
    Frame();
    EXPECT_FALSE(game().gameState().isPause);

    // Without a recorded position the hero comes back at (0, 4).
    game().heroEntity()->Destroy();
    // The first revive removed the death position, so this one falls back to the default.
    Answer(true);
    ASSERT_NE(game().heroEntity(), nullptr);
    EXPECT_EQ(game().heroEntity()->position().value, engine::Vector3(0, 4, 0));
    // Two paid revives in all: 12 - 5 - 5 = 2; the refused one took nothing.
    EXPECT_EQ(Diamonds(), 2.0);
    EXPECT_EQ(Requests(), 0);
}

TEST_F(UpgradesTest, ADeclinedReviveEndsTheWarAsLostTwoSecondsLater) {
    hero->Destroy();
    Answer(false);
    EXPECT_EQ(Requests(), 0);
    // Asks the group anew on each call, so the same lambda serves before and after the wait.
    const auto exits = [this] { return game().GetGroup(GameMatcher::ExitSpecialWar()).GetEntities(); };
    // The same timing as for a revive: eight frames of waiting with the answer's own, then the
    // callback in the ninth.
    Frames(7);
    EXPECT_TRUE(exits().empty());
    Frame();
    ASSERT_EQ(exits().size(), 1u);
    EXPECT_FALSE(exits().front()->exitSpecialWar().isWin);
    EXPECT_EQ(game().heroEntity(), nullptr);
    EXPECT_TRUE(texts.empty());
}

}  // namespace
