// The gold pickups (spread, flight and payment) and the special war played frame by frame through
// its curtains, coins, swipes, clock and chest, with the requests that must not break a war.
#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "battle/camera/CameraSystems.h"
#include "battle/enemies/tests/BattleFixture.h"
#include "battle/game/RestartSystem.h"
#include "battle/hero/HeroSystems.h"
#include "battle/input/InputController.h"
#include "battle/level/LevelExtensions.h"
#include "battle/specialwar/CollectibleSystems.h"
#include "battle/specialwar/SpecialWarExtensions.h"
#include "battle/specialwar/SpecialWarSystems.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/script/OrvelScript.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "gameui/hud/GameStateTransitionUI.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/actionqueue/ActionQueueSystem.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UiControls.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

using Phase = SpecialWarExtensions::Phase;

// A headless battle with a wallet of gold and diamonds that reports its earnings; views of the
// pickups, coins, finger marker and board tile carry a collider of radius 0.
class CollectibleFixture : public BattleFixture {
protected:
    CollectibleFixture() {
        dt = 1.0f / 16;
        for (const char* name : {"CollectibleProduct", "CollectibleGold", "FingerTrail", "GridBoard_1"})
            harness.WriteResource(std::string("Prefabs/") + name + ".json",
                                  std::string(R"({"name": ")") + name +
                                      R"(", "components": [{"type": "GameElementViewController"},
                                      {"type": "CircleCollider2D", "radius": 0}]})");
        locator->RegisterService<AnalyticsHandlerService>(std::make_shared<AnalyticsHandlerService>(analytics));
        for (const char* id : {"gold", "diamond"}) {
            MetaEntity* currency = meta().CreateEntity();
            currency->AddUniqueId(id);
            currency->AddCurrency(0);
        }
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
    }

    double Gold() { return CurrencyExtensions::GetCurrency(meta(), "gold"); }
    double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), "diamond"); }
    // Earnings reported with the console's event type.
    int ConsoleEarnings() {
        int count = 0;
        for (const RecordedEvent& e : analytics->events)
            if (e.name == "econ_earn" && std::get<std::string>(e.data.at("type")) == "console_add") ++count;
        return count;
    }
    GameEntity* Pickup(Vector3 at) {
        GameEntity* pickup = game().CreateEntity();
        pickup->AddPosition(at);
        pickup->AddCollectibleProduct("gold", 1);
        pickup->AddPrefab("Prefabs/CollectibleProduct");
        return pickup;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

class CollectibleTest : public CollectibleFixture {
protected:
    CollectibleTest() { Run<HeroMovementSystem, SpawnCollectibleSystem, CollectibleCollectSystem>(); }
};

TEST_F(CollectibleTest, APickupSpreadsOnAQuadOutPathOver015SecondsWhilePausedAndStopsShortOfItsTarget) {
    game().gameState().isPause = true;
    GameEntity* pickup = Pickup({0, 0, 0});
    pickup->AddSpawnCollectibleProduct({0, 0, 0}, {1, 0, 0}, 0.15f, 0.5f);
    const auto quadOut = [](float t) { return 1.0f - (1.0f - t) * (1.0f - t); };
    // The position comes from the time left before the frame lowers it: 0.15, 0.0875, 0.025.
    const std::vector<float> expected{0.0f, quadOut(0.0625f / 0.15f), quadOut(0.125f / 0.15f)};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(pickup->hasSpawnCollectibleProduct());
        Frame();
        EXPECT_NEAR(pickup->position().value.x, expected[frame], 1e-5f);
    }
    EXPECT_FALSE(pickup->hasSpawnCollectibleProduct());
    Frames(3);
    EXPECT_NEAR(pickup->position().value.x, expected.back(), 1e-5f);
    EXPECT_EQ(Gold(), 0.0);  // the hero is not there to draw it in
}

TEST_F(CollectibleTest, ADrawnPickupBacksAwayThenFliesToTheHeroAndPaysOneGoldOnce) {
    Hero({0, 0, 0});
    GameEntity* pickup = Pickup({0, 3, 0});
    GameEntity* far = Pickup({0, 10.5f, 0});  // beyond the hero's reach of 10
    std::vector<float> heights;
    for (int frame = 0; frame < 12 && pickup->isEnabled(); ++frame) {
        Frame();
        if (pickup->isEnabled()) heights.push_back(pickup->position().value.y);
    }
    // Speed factor -1, -0.375, 0.25, 0.875, then 1 (10 units/s): back 0.625 and 0.234, then in.
    const std::vector<float> expected{3.625f,   3.859375f, 3.703125f, 3.15625f, 2.53125f,
                                      1.90625f, 1.28125f,  0.65625f,  0.03125f};
    ASSERT_EQ(heights.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(heights[i], expected[i], 1e-4f) << i;
    EXPECT_FALSE(pickup->isEnabled());
    Frames(5);
    EXPECT_EQ(Gold(), 1.0);
    EXPECT_EQ(ConsoleEarnings(), 1);
    EXPECT_TRUE(far->isEnabled());
    EXPECT_FALSE(far->hasCollectCollectibleProduct());
}

TEST_F(CollectibleTest, APickupOnTheHeroLeavesInSomeDirectionAndIsNotPaidBeforeItsSpeedTurnsPositive) {
    Hero({1, 1, 0});
    GameEntity* pickup = Pickup({1, 1, 0});
    Frame();
    ASSERT_TRUE(pickup->isEnabled());
    const Vector3 p = pickup->position().value;
    EXPECT_NEAR(Vector3::Distance(p, {1, 1, 0}), 0.625f, 1e-4f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(Gold(), 0.0);
    Frames(12);
    EXPECT_FALSE(pickup->isEnabled());
    EXPECT_EQ(Gold(), 1.0);
}

TEST_F(CollectibleTest, APickupWhoseTargetIsGoneOrReusedLiesFreeWhereItIs) {
    GameEntity* hero = Hero({0, 0, 0});
    GameEntity* stale = Pickup({0, 30, 0});
    stale->AddCollectCollectibleProduct(hero, hero->creationIndex() + 1, -1.0f);  // an earlier holder
    GameEntity* orphan = Pickup({0, 20, 0});
    GameEntity* gone = game().CreateEntity();
    orphan->AddCollectCollectibleProduct(gone, gone->creationIndex(), -1.0f);
    gone->Destroy();
    Frame();
    for (GameEntity* pickup : {stale, orphan}) {
        EXPECT_FALSE(pickup->hasCollectCollectibleProduct());
        EXPECT_EQ(pickup->position().value.x, 0.0f);
    }
    EXPECT_EQ(stale->position().value.y, 30.0f);
    EXPECT_EQ(orphan->position().value.y, 20.0f);
}

// The war's systems in their order among the root's, with the restart rule, the camera, views,
// events, cleanup and the action queue around them; a 1000 x 1000 screen whose camera shows 100
// pixels per world unit; a curtain whose appear and disappear last 2 frames each; a recording
// user interface; stage 1's raid lasts 1 s and its chest grants 5 diamonds.
class SpecialWarTest : public CollectibleFixture {
protected:
    static constexpr const char* CHEST = R"json({"chest_1": {"ChestConfig": {"content":
        "#AddCurrency(\"currency\":\"diamond\",\"amount\":5)"}}})json";
    static constexpr float CURTAIN = 0.125f;

    SpecialWarTest() {
        OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
        EXPECT_TRUE(ConfigManager::LoadJsonData(CHEST));
        (*contexts().config().stageConfig().stages)[0].collectTimer = 1.0f;
        meta().ReplaceStage(1, 7);
        engine::Screen::SetResolution(1000, 1000);
        engine::SceneObject* camera = harness.CreateObject("Main Camera");
        camera->tag(engine::Camera::MAIN_CAMERA_TAG);
        camera->transform().position({0, 0, -10});
        camera->AddBehaviour<engine::Camera>();
        harness.CreateObject("_Game")->AddBehaviour<InputController>();
        ui = std::make_unique<ui_testing::RecordingUI>(harness);
        engine::SceneObject* curtainObject = harness.CreateObject("Curtain");
        curtain = curtainObject->AddBehaviour<GameStateTransitionUI>();
        curtain->anim = harness.CreateObject("Cover", curtainObject)->AddBehaviour<engine::Animation>();
        curtain->anim->AddClip({"appear", CURTAIN});
        curtain->anim->AddClip({"disappear", CURTAIN});
        curtain->appearClipName = "appear";
        curtain->disappearClipName = "disappear";
        UIManager::AddModule(curtain);
        for (void (*mark)(GameEntity*) :
             {+[](GameEntity* e) { e->AddSlamSkill(2.0f); }, +[](GameEntity* e) { e->isLeapSkill(true); },
              +[](GameEntity* e) { e->isCloneSkill(true); }, +[](GameEntity* e) { e->isFireballSkill(true); }}) {
            GameEntity* skill = game().CreateEntity();
            mark(skill);
            skill->AddSkill(true);
            skill->AddSkillTimer(5.0f);
        }

        Contexts& c = contexts();
        systems.Add(std::make_unique<RestartSystem>(c))
            .Add(std::make_unique<EnterSpecialWarSystem>(c))
            .Add(std::make_unique<ExitSpecialWarSystem>(c))
            .Add(std::make_unique<CheckSpecialWarSystem>(c))
            .Add(std::make_unique<CollectGoldSystem>(c))
            .Add(std::make_unique<GenerateGoldSystem>(c))
            .Add(std::make_unique<CameraSystem>(c))
            .Add(std::make_unique<ViewSystem>(c))
            .Add(std::make_unique<GameEventSystems>(c))
            .Add(std::make_unique<GameCleanupSystems>(c))
            .Add(std::make_unique<InputCleanupSystems>(c))
            .Add(std::make_unique<ActionQueueSystem>(GameServices::ActionQueue()));
        static_cast<ecs::IInitializeSystem&>(systems).Initialize();
    }
    ~SpecialWarTest() override { static_cast<ecs::ITearDownSystem&>(systems).TearDown(); }

    // One engine frame (touches, then the curtain's routines), then the systems' passes.
    void Step() {
        harness.Step(dt);
        static_cast<ecs::IExecuteSystem&>(systems).Execute();
        static_cast<ecs::ICleanupSystem&>(systems).Cleanup();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Frames until `condition` holds, at most `limit`; the number taken.
    template <class F>
    int StepUntil(F condition, int limit = 200) {
        int n = 0;
        while (!condition() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    // A battlefield: the hero, an enemy, a board tile, a minion and a pickup in flight.
    void Field() {
        hero = Hero({0, 0, 0});
        field = {hero, Enemy({2, 2, 0}), LevelExtensions::CreateBoard({0, 0, 0}, 1),
                 LevelExtensions::CreateMinion({1, 0, 0}), Pickup({0, 5, 0})};
        field.back()->AddCollectCollectibleProduct(hero, hero->creationIndex(), -1.0f);
    }
    void RequestWar() { game().CreateEntity()->isEnterSpecialWar(true); }
    // Starts a war and steps until its curtain has opened and play resumed.
    void StartWar() {
        RequestWar();
        StepUntil([&] { return game().hasSpecialWar() && !Paused(); });
    }
    // The screen point whose world point (through the camera at the raid's place, raised by the
    // touch offset of 56.25 pixels on this screen) is `world`.
    static Vector2 ScreenOf(Vector2 world) { return {500 + world.x * 100, 500 + world.y * 100 - 56.25f}; }
    GameEntity* Coin(Vector2 at) {
        GameEntity* coin = game().CreateEntity();
        coin->AddPosition({at.x, at.y, 0});
        coin->isCollectibleGold(true);
        coin->AddPrefab("Prefabs/CollectibleGold");
        return coin;
    }
    // The raid's own coins, out of the way of the swipes.
    void ParkRaidCoins() {
        for (GameEntity* coin : game().GetGroup(GameMatcher::CollectibleGold()).GetEntities())
            coin->ReplacePosition({-100, -100, 0});
    }

    bool Paused() { return game().gameState().isPause; }
    int Count(const ecs::Matcher<GameEntity>& m) { return static_cast<int>(game().GetGroup(m).count()); }
    float SkillTimer(GameEntity* skill) { return skill->skillTimer().timer; }
    int RewardPopups() {
        int n = 0;
        for (const auto& request : ui->layer.requests) n += request.show && request.id == "reward_popup";
        return n;
    }

    std::unique_ptr<ui_testing::RecordingUI> ui;
    GameStateTransitionUI* curtain = nullptr;
    GameEntity* hero = nullptr;
    std::vector<GameEntity*> field;
    Feature systems;
};

TEST_F(SpecialWarTest, AWarFromItsRequestToTheChestFrameByFrame) {
    Field();
    Step();
    RequestWar();

    // The curtain closes first; nothing has changed behind it yet.
    Step();
    EXPECT_EQ(Count(GameMatcher::EnterSpecialWar()), 0);
    EXPECT_EQ(SpecialWarExtensions::GetPhase(game()), Phase::Starting);
    EXPECT_TRUE(hero->isEnabled());
    EXPECT_FALSE(game().hasSpecialWar());

    // Closed after 2 frames: the field is cleared, the finger marker and raid clock are set, play
    // stays paused.
    EXPECT_EQ(StepUntil([&] { return game().hasSpecialWar(); }), 2);
    for (GameEntity* e : field) EXPECT_FALSE(e->isEnabled());
    ASSERT_TRUE(game().hasSpecialWar());
    EXPECT_EQ(game().specialWar().timer, 1.0f);
    ASSERT_TRUE(game().hasFinger());
    EXPECT_FALSE(game().finger().dragging);
    EXPECT_EQ(game().fingerEntity()->position().value, Vector3(0, 0, 0));
    EXPECT_EQ(game().fingerEntity()->prefab().path, "Prefabs/FingerTrail");
    EXPECT_EQ(game().cameraEntity()->position().value, Vector3(0, 0, -10));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Count(GameMatcher::CollectibleGold()), 0);

    // Open again: play resumes, slam, leap and clone are ready, the fireball is not.
    Step();
    EXPECT_TRUE(Paused());
    Step();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(SkillTimer(game().slamSkillEntity()), 0.0f);
    EXPECT_EQ(SkillTimer(game().leapSkillEntity()), 0.0f);
    EXPECT_EQ(SkillTimer(game().cloneSkillEntity()), 0.0f);
    EXPECT_EQ(SkillTimer(game().fireballSkillEntity()), 5.0f);

    // Coins rain from the first unpaused frame, one each 0.3 s or more (5 frames of 1/16 s), in
    // the raid area; the clock runs out in the 16th unpaused frame (1 s), which drops no coin.
    std::vector<int> coinFrames;
    int frame = 0;
    int seen = 0;
    do {
        EXPECT_EQ(Count(GameMatcher::CollectibleGold()) - seen, frame % 5 == 0 ? 1 : 0) << frame;
        seen = Count(GameMatcher::CollectibleGold());
        EXPECT_FLOAT_EQ(game().specialWar().timer, 1.0f - (frame + 1) / 16.0f);
        Step();
        ++frame;
    } while (!Paused() && frame < 40);
    EXPECT_EQ(frame, 15);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(game().specialWar().timer, 0.0f);
    for (GameEntity* coin : game().GetGroup(GameMatcher::CollectibleGold()).GetEntities()) {
        const Vector3 p = coin->position().value;
        EXPECT_TRUE(p.x >= -3 && p.x <= 3 && p.y >= -3 && p.y <= 12 && p.z == 0) << p.x << "," << p.y;
    }

    // 2 s on the default action queue before the end is asked for.
    game().slamSkillEntity()->ReplaceSkillTimer(3.0f);
    const int waited = StepUntil([&] { return SpecialWarExtensions::GetPhase(game()) == Phase::Exiting; });
    EXPECT_GE(waited, 31);
    EXPECT_LE(waited, 34);
    EXPECT_TRUE(game().hasSpecialWar());

    // Closed: stage + 1 with its kills reset, the hero back at (0, 4, 0), the raid gone.
    EXPECT_EQ(StepUntil([&] { return !game().hasSpecialWar(); }), 2);
    EXPECT_EQ(meta().stage().currentStage, 2);
    EXPECT_EQ(meta().stage().stageKillCount, 0);
    ASSERT_NE(game().heroEntity(), nullptr);
    EXPECT_EQ(game().heroEntity()->position().value, Vector3(0, 4, 0));
    EXPECT_EQ(Count(GameMatcher::CollectibleGold()), 0);
    EXPECT_FALSE(game().hasFinger());
    EXPECT_EQ(SkillTimer(game().slamSkillEntity()), 0.0f);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Diamonds(), 0.0);

    // Open: play resumes and the chest is granted and shown, once.
    Steps(2);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Diamonds(), 5.0);
    EXPECT_EQ(SpecialWarExtensions::GetPhase(game()), Phase::None);
    ASSERT_EQ(RewardPopups(), 1);
    auto shown = std::dynamic_pointer_cast<RewardPopupProperties>(ui->layer.requests.back().properties);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->chestVisual, "chest_1");
    ASSERT_NE(shown->currencies, nullptr);
    EXPECT_EQ(shown->currencies->size(), 1u);
    Steps(40);
    EXPECT_EQ(Diamonds(), 5.0);
    EXPECT_EQ(RewardPopups(), 1);
    EXPECT_EQ(meta().stage().currentStage, 2);
    EXPECT_EQ(Count(GameMatcher::Hero()), 1);
}

TEST_F(SpecialWarTest, ASwipeCollectsTheCoinsWithinOneUnitOfEachPointOnceAndTouchesOverTheUiCollectNothing) {
    StartWar();
    // Collection goes on while paused (as in the wait after the clock), and no raid coin falls.
    game().gameState().isPause = true;
    ParkRaidCoins();
    GameEntity* a = Coin({0, 0});
    GameEntity* b = Coin({2.5f, 0});
    GameEntity* between = Coin({1.25f, 0});  // beyond 1 of both points of the swipe
    GameEntity* nearA = Coin({0.6f, 0.7f});
    Step();  // their views and colliders, and the parked coins' views moved

    harness.TouchDown(ScreenOf({0, 0}));
    Step();
    EXPECT_TRUE(game().finger().dragging);
    EXPECT_LT(Vector3::Distance(game().fingerEntity()->position().value, {0, 0, 0}), 1e-4f);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(nearA->isEnabled());
    EXPECT_EQ(Gold(), 2.0);
    harness.TouchMove(ScreenOf({2.5f, 0.5f}));
    Step();
    harness.TouchMove(ScreenOf({0, 0}));  // back over the coins already paid
    Step();
    harness.TouchUp(ScreenOf({0, 0}));
    Step();
    EXPECT_FALSE(game().finger().dragging);
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(between->isEnabled());
    EXPECT_EQ(Gold(), 3.0);
    EXPECT_EQ(ConsoleEarnings(), 3);

    // A button over the screen's centre (400..600 on both axes) hides the coin beneath it.
    harness.CreateObject("EventSystem")->AddBehaviour<engine::EventSystem>();
    engine::SceneObject* canvas = harness.CreateObject("Canvas");
    canvas->AddBehaviour<engine::Canvas>();
    engine::SceneObject* button = harness.CreateObject("Button", canvas);
    engine::RectTransform::Ensure(*button).sizeDelta({200, 200});
    button->AddBehaviour<engine::Image>();
    button->AddBehaviour<engine::Button>();
    GameEntity* hidden = Coin({0, 0});
    Step();
    harness.TouchDown({500, 500});
    Step();
    EXPECT_TRUE(hidden->isEnabled());
    EXPECT_EQ(Gold(), 3.0);
    EXPECT_LT(Vector3::Distance(game().fingerEntity()->position().value, {0, 0.5625f, 0}), 1e-4f);
}

TEST_F(SpecialWarTest, ARaidTimeOfZeroEndsOnTheFirstUnpausedFrameStillAfterTheWait) {
    (*contexts().config().stageConfig().stages)[0].collectTimer = 0.0f;
    RequestWar();
    StepUntil([&] { return game().hasSpecialWar(); });
    Step();
    EXPECT_EQ(SpecialWarExtensions::GetPhase(game()), Phase::Running);
    Step();  // the curtain opens, and the clock runs out in the same frame
    EXPECT_TRUE(Paused());
    EXPECT_EQ(SpecialWarExtensions::GetPhase(game()), Phase::Ending);
    EXPECT_EQ(game().specialWar().timer, 0.0f);
    const int waited = StepUntil([&] { return SpecialWarExtensions::GetPhase(game()) == Phase::Exiting; });
    EXPECT_GE(waited, 31);
    EXPECT_LE(waited, 34);
}

TEST_F(SpecialWarTest, ResumingPlayDuringTheWaitOrASecondEndRequestEndsTheWarOnlyOnce) {
    StartWar();
    StepUntil([&] { return Paused(); });
    // As a closed settings popup would: play resumes during the 2 s wait, and the clock does not
    // run out a second time.
    game().gameState().isPause = false;
    Step();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(game().specialWar().timer, 0.0f);
    StepUntil([&] { return SpecialWarExtensions::GetPhase(game()) == Phase::Exiting; });
    game().CreateEntity()->AddExitSpecialWar(true);  // while the end's curtain closes
    Step();
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "No special war is left to end"));
    Steps(60);
    EXPECT_EQ(meta().stage().currentStage, 2);
    EXPECT_EQ(Diamonds(), 5.0);
    EXPECT_EQ(Count(GameMatcher::Hero()), 1);
    EXPECT_EQ(RewardPopups(), 1);
    // With no war left a later end request changes nothing.
    game().CreateEntity()->AddExitSpecialWar(true);
    Steps(10);
    EXPECT_EQ(meta().stage().currentStage, 2);
    EXPECT_EQ(Count(GameMatcher::Hero()), 1);
}

TEST_F(SpecialWarTest, WithoutACurtainTheWarPlaysUncoveredWithAWarning) {
    engine::Destroy(curtain);
    Field();
    Step();
    RequestWar();
    Step();
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "no transition curtain"));
    EXPECT_FALSE(hero->isEnabled());
    ASSERT_TRUE(game().hasSpecialWar());
    EXPECT_FALSE(Paused());
    EXPECT_LT(StepUntil([&] { return meta().stage().currentStage == 2; }), 60);
    EXPECT_FALSE(game().hasSpecialWar());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Count(GameMatcher::Hero()), 1);
    EXPECT_EQ(Diamonds(), 5.0);
}

// A request that arrives while a war is under way: while its curtain closes, while the raid runs,
// during the wait after the clock, or while the end's curtain closes or opens.
struct LateRequestCase {
    const char* name;
    bool restart;  // a restart; otherwise a second start
    Phase when;  // sent in the first frame of this phase
    bool warGone;  // and only once SpecialWar is gone (the end's curtain opens)
};

class SpecialWarLateRequestTest : public SpecialWarTest, public ::testing::WithParamInterface<LateRequestCase> {};

TEST_P(SpecialWarLateRequestTest, IsConsumedAndTheWarEndsWithOneHeroAndOneChest) {
    const LateRequestCase& c = GetParam();
    Field();
    RequestWar();
    bool sent = false;
    for (int frame = 0; frame < 200 && !sent; ++frame) {
        if (SpecialWarExtensions::GetPhase(game()) == c.when && (!c.warGone || !game().hasSpecialWar())) {
            if (c.restart)
                game().isRestart(true);
            else
                RequestWar();
            sent = true;
        }
        Step();
    }
    ASSERT_TRUE(sent);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Warning, "A special war is under way"));
    EXPECT_FALSE(game().isRestart());
    EXPECT_FALSE(game().isChangeGameState());
    StepUntil(
        [&] { return meta().stage().currentStage == 2 && SpecialWarExtensions::GetPhase(game()) == Phase::None; });
    Steps(60);
    EXPECT_EQ(meta().stage().currentStage, 2);
    EXPECT_EQ(Count(GameMatcher::Hero()), 1);
    EXPECT_EQ(Count(GameMatcher::Finger()), 0);
    EXPECT_EQ(Count(GameMatcher::SpecialWar()), 0);
    EXPECT_EQ(Diamonds(), 5.0);
    EXPECT_FALSE(Paused());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SpecialWarLateRequestTest,
    ::testing::Values(LateRequestCase{"StartWhileTheCurtainCloses", false, Phase::Starting, false},
                      LateRequestCase{"StartDuringTheRaid", false, Phase::Running, false},
                      LateRequestCase{"StartWhileTheEndsCurtainCloses", false, Phase::Exiting, false},
                      LateRequestCase{"StartWhileTheEndsCurtainOpens", false, Phase::Exiting, true},
                      LateRequestCase{"RestartWhileTheCurtainCloses", true, Phase::Starting, false},
                      LateRequestCase{"RestartDuringTheRaid", true, Phase::Running, false},
                      LateRequestCase{"RestartDuringTheWait", true, Phase::Ending, false},
                      LateRequestCase{"RestartWhileTheEndsCurtainOpens", true, Phase::Exiting, true}),
    [](const ::testing::TestParamInfo<LateRequestCase>& param) { return std::string(param.param.name); });

}  // namespace
