// The game-state pipeline as the main loop runs it, frame by frame: the first state, a restart
// with the reset and the start of a run, the first start's wait for the online services and its
// guards, and a change shown behind the transition curtain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "battle/gamestate/GameStateContextExtensions.h"
#include "battle/gamestate/GameStateSystems.h"
#include "core/gameservices/IViewService.h"
#include "core/gameservices/TimeService.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/logging/Dbg.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "saving/SaveService.h"
#include "saving/testing/SavingServices.h"
#include "core/services/AbstractService.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/ecs/EntityRef.h"
#include "platform/engine/Camera.h"
#include "platform/engine/OnlineServices.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "services/analytics/tests/AnalyticsTestDoubles.h"
#include "services/audio/AudioService.h"
#include "tutorial/TutorialService.h"

namespace {

using Strings = std::vector<std::string>;

// Views are not what these tests look at: the entities that ask for one get none.
class NoViews : public AbstractService, public IViewService {
public:
    void OnInit() override { Status = ServiceStatus::INITIALIZED; }
    void OnDestroy() override {}
    void AddView(GameEntity&, GameContext&) override {}
    void ReturnView(GameEntity&) override {}
};

// The services "_Game" reaches, a wallet with gold and experience, the hero's stats, the four
// skills and the run's progress. "_Game" is made by StartGame().
class GameStatePipelineTest : public ::testing::Test {
protected:
    GameStatePipelineTest() {
        saving_testing::SavingServices services(harness.dataPath().string());
        database = services.database;
        save = services.save;
        gameLocator = services.game;
        services.app->RegisterService<IAudioService>(std::make_shared<AudioService>(*services.core));
        services.app->RegisterService<IAnalyticsService>(analytics);
        gameLocator->RegisterService<IViewService>(std::make_shared<NoViews>());
        gameLocator->RegisterService<ActionQueueService>(std::make_shared<ActionQueueService>());
        gameLocator->RegisterService<TutorialService>(std::make_shared<TutorialService>(
            std::make_unique<TutorialPersistency>(), std::make_unique<TutorialAnalytics>(*analytics)));
        gameLocator->RegisterService<AnalyticsHandlerService>(std::make_shared<AnalyticsHandlerService>(analytics));
        services.Start();

        for (auto [id, amount] : {std::pair{"gold", 50.0}, std::pair{"xp", 12.0}}) {
            MetaEntity* currency = meta().CreateEntity();
            currency->AddUniqueId(id);
            currency->AddCurrency(amount);
        }
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        meta().SetPlayerLevel(3);
        meta().SetWave(4);
        meta().SetStage(2, 7);
        game().SetHeroStats(100.0, 5.0);
        game().SetGameState(false);
        slam = Skill([](GameEntity* e) { e->AddSlamSkill(2.0f); });
        leap = Skill([](GameEntity* e) { e->isLeapSkill(true); });
        clone = Skill([](GameEntity* e) { e->isCloneSkill(true); });
        fireball = Skill([](GameEntity* e) { e->isFireballSkill(true); });
        engine::OnlineServices::SetState(engine::OnlineServicesState::Initialized);
        Dbg::isLoggable = true;  // the pipeline's progress lines
    }

    ~GameStatePipelineTest() override {
        if (gameObject != nullptr) engine::Destroy(gameObject);
        harness.Step();
        Dbg::isLoggable = false;
    }

    GameEntity* Skill(void (*mark)(GameEntity*)) {
        GameEntity* e = game().CreateEntity();
        mark(e);
        e->AddSkill(true);
        e->AddSkillTimer(1.5f);
        return e;
    }

    void StartGame() {
        engine::SceneObject* mainCamera = harness.CreateObject("Main Camera");
        mainCamera->tag(engine::Camera::MAIN_CAMERA_TAG);
        mainCamera->AddBehaviour<engine::Camera>();
        gameObject = harness.CreateObject("_Game");
        loop = gameObject->AddBehaviour<Game>();
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }

    // The pipeline's flags of a state entity, or "gone" once it is destroyed.
    static std::string Flags(const ecs::EntityRef<GameEntity>& ref) {
        GameEntity* e = ref.get();
        if (e == nullptr) return "gone";
        std::string text;
        auto add = [&](bool on, const char* name) {
            if (on) text += (text.empty() ? "" : "+") + std::string(name);
        };
        add(e->isChangeGameState(), "request");
        add(e->isOnEnteringGameState(), "entering");
        add(e->isOnEnteredGameState(), "entered");
        add(e->isActiveGameState(), "active");
        add(e->isOnExitingGameState(), "exiting");
        add(e->isOnExitedGameState(), "exited");
        return text.empty() ? "none" : text;
    }

    int Count(const ecs::Matcher<GameEntity>& matcher) { return game().GetGroup(matcher).count(); }
    // The camera entity made in the initialise pass.
    int Lock() {
        GameEntity* camera = game().cameraEntity();
        return camera != nullptr && camera->hasLockCamera() ? camera->lockCamera().counter : 0;
    }

    engine::testing::HeadlessEngine harness;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<DatabaseService> database;
    std::shared_ptr<SaveService> save;
    std::shared_ptr<ServiceLocator> gameLocator;
    GameEntity* slam = nullptr;
    GameEntity* leap = nullptr;
    GameEntity* clone = nullptr;
    GameEntity* fireball = nullptr;
    engine::SceneObject* gameObject = nullptr;
    Game* loop = nullptr;
};

TEST_F(GameStatePipelineTest, TheFirstStateEntersThenBecomesActiveAndARestartResetsAndStartsARun) {
    // Every wave request made, also those the wave spawn has consumed since.
    ecs::Collector<GameEntity> waveRequests(game().GetGroup(GameMatcher::GenerateWave()), ecs::GroupEvent::Added);
    // A save made with a living hero: the first hero takes its health.
    GameEntity* saved = game().CreateEntity();
    saved->AddHero(false, Vector2{});
    saved->AddHealth(42.5);
    save->SetGameLaunched(true);
    save->SaveHero(true);
    saved->Destroy();

    StartGame();
    harness.Step();  // the first start requests inside the initialise pass; the pass after acts on it
    GameEntity* first = game().changeGameStateEntity();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isLevelGameState());
    const ecs::EntityRef<GameEntity> firstRef = first;
    const Strings firstTimeline = {"request+entering", "request+entering+entered", "active"};
    for (std::size_t pass = 0; pass < firstTimeline.size(); ++pass) {
        if (pass > 0) harness.Step();
        EXPECT_EQ(Flags(firstRef), firstTimeline[pass]) << "pass " << pass + 1;
    }
    // The run began in the first pass: one lock, the hero at (0, 4, 0) with the saved health, a wave.
    GameEntity* hero = game().heroEntity();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->position().value, (Vector3{0, 4, 0}));
    EXPECT_EQ(hero->prefab().path, "Prefabs/Hero");
    EXPECT_EQ(hero->uniqueId().id.size(), 36u);
    EXPECT_EQ(hero->health().health, 42.5);
    EXPECT_EQ(Lock(), 1);
    EXPECT_EQ(waveRequests.count(), 1);

    // The run's progress and leftovers that the reset clears.
    GameEntity* enemy = game().CreateEntity();
    enemy->AddEnemy(false, Vector2{});
    GameEntity* minion = game().CreateEntity();
    minion->AddMinion(false, Vector2{});
    GameEntity* board = game().CreateEntity();
    board->isBoard(true);
    GameEntity* gold = game().CreateEntity();
    gold->isCollectibleGold(true);
    CurrencyExtensions::SetCurrency(meta(), "xp", 30);
    meta().ReplacePlayerLevel(5);
    const ecs::EntityRef<GameEntity> oldHero = hero;
    const std::vector<ecs::EntityRef<GameEntity>> leftovers = {enemy, minion, board, gold};

    game().isRestart(true);
    harness.Step();  // frame F: the restart request, the exit of the active state and the reset
    GameEntity* second = game().changeGameStateEntity();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isLevelGameState());
    const ecs::EntityRef<GameEntity> secondRef = second;
    EXPECT_FALSE(oldHero.alive());  // marked and removed by the cleanup pass of F
    for (const auto& left : leftovers) EXPECT_FALSE(left.alive());
    EXPECT_EQ(game().heroEntity(), nullptr);
    EXPECT_EQ(meta().stage().currentStage, 1);
    EXPECT_EQ(meta().stage().stageKillCount, 0);
    EXPECT_EQ(meta().wave().waveNumber, 1);
    EXPECT_EQ(meta().playerLevel().currentLevel, 1);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "xp"), 0.0);
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 50.0);
    EXPECT_EQ(game().heroStats().maxHealth, 100.0);
    struct SkillState {
        GameEntity* skill;
        bool unlocked;
    };
    for (const SkillState& s :
         {SkillState{slam, true}, SkillState{leap, false}, SkillState{clone, true}, SkillState{fireball, false}}) {
        EXPECT_EQ(s.skill->skill().isUnlock, s.unlocked);
        EXPECT_EQ(s.skill->skillTimer().timer, 0.0f);
    }

    struct Frame {
        const char* old;
        const char* request;
    };
    const Frame restart[] = {
        {"active+exiting", "request"},  // F
        {"active+exiting", "request+entering"},  // F+1: the run starts
        {"active+exiting+exited", "request+entering"},  // F+2
        {"active+exiting+exited", "request+entering+entered"},  // F+3
        {"gone", "active"},  // F+4
    };
    for (std::size_t frame = 0; frame < std::size(restart); ++frame) {
        if (frame > 0) harness.Step();
        SCOPED_TRACE("F+" + std::to_string(frame));
        EXPECT_EQ(Flags(firstRef), restart[frame].old);
        EXPECT_EQ(Flags(secondRef), restart[frame].request);
        // The new hero exists from F+1, with the full health: only the first start reads the save.
        GameEntity* newHero = game().heroEntity();
        EXPECT_EQ(newHero != nullptr, frame >= 1);
        if (newHero != nullptr) {
            EXPECT_EQ(newHero->health().health, 100.0);
        }
        EXPECT_EQ(Lock(), frame >= 1 ? 2 : 1);
    }
    EXPECT_EQ(waveRequests.count(), 2);
    EXPECT_EQ(Count(GameMatcher::ActiveGameState()), 1);
    EXPECT_EQ(loop->numberOfExceptions(), 0);
    for (const char* step : {"] Entering ", "] Entered ", "] Exiting ", "] Exited "})
        EXPECT_TRUE(harness.log().Contains(step)) << step;
}

struct FirstStartCase {
    const char* name;
    engine::OnlineServicesState state;
    int initializationFrames;
    const char* failure;  // of the online services' start, empty for none
    bool pending;  // a request exists before the first start
    bool analytics;  // the analytics handler is registered
    int framesToRequest;  // frames until the request exists, -1 for never
};

class FirstStartTest : public GameStatePipelineTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, TheFirstStateIsRequestedOnceTheOnlineServicesAreUp) {
    const FirstStartCase& c = GetParam();
    engine::OnlineServices::SetState(c.state);
    engine::OnlineServices::initializationFrames(c.initializationFrames);
    engine::OnlineServices::SetInitializationFailure(c.failure);
    if (!c.analytics) {
        auto locator = std::make_shared<ServiceLocator>();
        locator->RegisterService<IViewService>(std::make_shared<NoViews>());
        locator->RegisterService<ITimeService>(std::make_shared<TimeService>());
        locator->RegisterService<SaveService>(save);
        locator->RegisterService<ActionQueueService>(std::make_shared<ActionQueueService>());
        GameServices::SetLocator(locator);
    }
    if (c.pending) GameStateContextExtensions::ChangeGameState(game());
    StartGame();
    for (int frame = 1; frame <= 4; ++frame) {
        harness.Step();
        const bool requested = Count(GameMatcher::LevelGameState()) == 1;
        EXPECT_EQ(requested, c.framesToRequest >= 0 && frame >= c.framesToRequest) << "frame " << frame;
    }
    EXPECT_LE(Count(GameMatcher::ChangeGameState()) + Count(GameMatcher::ActiveGameState()), 1);
    const bool started = c.state == engine::OnlineServicesState::Uninitialized;
    EXPECT_EQ(harness.log().Contains("Online services initialisation begins"), started);
    EXPECT_EQ(harness.log().Contains("Online services initialisation finished"), started && *c.failure == 0);
    const bool failed = *c.failure != 0 || !c.analytics;
    EXPECT_EQ(harness.log().Texts(engine::LogLevel::Exception).size(), failed ? 1u : 0u);
    EXPECT_EQ(harness.log().Contains("Tutorial Status: True"), !failed);
    EXPECT_EQ(!analytics->payload.empty(), !failed);
    EXPECT_EQ(harness.log().Contains("the first state is not requested"), c.pending);
}

using State = engine::OnlineServicesState;
INSTANTIATE_TEST_SUITE_P(
    OnlineServices, FirstStartTest,
    ::testing::Values(FirstStartCase{"initialised", State::Initialized, 1, "", false, true, 1},
                      FirstStartCase{"initialising", State::Initializing, 1, "", false, true, 1},
                      // Started in the first frame's initialise pass, finished at the start of the third.
                      FirstStartCase{"notBegun", State::Uninitialized, 2, "", false, true, 3},
                      FirstStartCase{"notBegunFinishingAtOnce", State::Uninitialized, 0, "", false, true, 1},
                      FirstStartCase{"servicesFail", State::Uninitialized, 1, "no network", false, true, -1},
                      FirstStartCase{"pending", State::Initialized, 1, "", true, true, -1},
                      FirstStartCase{"analyticsMissing", State::Initialized, 1, "", false, false, -1}),
    [](const ::testing::TestParamInfo<FirstStartCase>& param) { return std::string(param.param.name); });

TEST_F(GameStatePipelineTest, AChangeBehindTheCurtainCompletesAndMovesToItsNextState) {
    StartGame();
    for (int i = 0; i < 3; ++i) harness.Step();
    const ecs::EntityRef<GameEntity> first = game().activeGameStateEntity();
    ASSERT_TRUE(first.alive());
    // Without a curtain module the change goes on uncovered instead of waiting for good.
    const ecs::EntityRef<GameEntity> next = GameStateContextExtensions::ChangeGameStateWithTransition(game());
    for (int i = 0; i < 12 && !(next.get() && next.get()->isActiveGameState()); ++i) harness.Step();
    ASSERT_TRUE(next.alive());
    EXPECT_EQ(Flags(next), "active");
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(Count(GameMatcher::ActiveGameState()), 1);
    EXPECT_EQ(Count(GameMatcher::ChangeGameState()), 0);
    EXPECT_EQ(Count(GameMatcher::GameStateTransition()), 0);
    EXPECT_EQ(loop->numberOfExceptions(), 0);
}

// The pipeline on its own: the reset puts the camera back, the next entry locks it once more.
TEST_F(GameStatePipelineTest, TheResetPlacesTheCameraAndEachEntryAddsALock) {
    GameEntity* camera = game().CreateEntity();
    camera->AddCamera(nullptr);
    camera->AddPosition(Vector3{3, 4, -10});
    camera->AddLockCamera(1);
    GameEntity* active = game().CreateEntity();
    active->isActiveGameState(true);
    GameStateSystems pipeline(Contexts::sharedInstance());
    GameStateContextExtensions::ChangeGameState(game());
    pipeline.Execute();
    EXPECT_TRUE(active->isOnExitingGameState());
    EXPECT_EQ(camera->position().value, (Vector3{0, 0, -10}));
    EXPECT_EQ(camera->lockCamera().counter, 1);
    pipeline.Execute();
    EXPECT_EQ(camera->lockCamera().counter, 2);
}

}  // namespace
