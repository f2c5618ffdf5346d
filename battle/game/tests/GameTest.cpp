// The main loop: its root list against the table of entries, the pause and restart rules at its
// root, the counting of exceptions that escape its passes, and the shut-down when "_Game" goes.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/config/ConfigManager.h"
#include "core/gameservices/TimeService.h"
#include "core/logging/Dbg.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "saving/SaveService.h"
#include "saving/testing/SavingServices.h"
#include "core/script/AbstractOrvelScriptFunction.h"
#include "core/script/FunctionData.h"
#include "core/script/OrvelScript.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/actionqueue/ActionQueueService.h"
#include "meta/currency/AddCurrencyOrvelScriptFunction.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "gameui/shortcuts/UIViews.h"
#include "services/audio/AudioService.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

using Strings = std::vector<std::string>;

// The root list's 64 entries in their order.
const Strings TABLE = {
    "RestartSystem",
    "GameStateSystems",
    "SceneSystems",
    "DragInputSystem",
    "TapInputSystem",
    "CameraDraggingSystem",
    "InitializeGameSystem",
    "StartCurrencyRechargeSystem",
    "CurrencyRechargeSystem",
    "AddEnergySystem",
    "InfiniteCurrencyTimerSystem",
    "PlayerLevelUpSystem",
    "BoardGenerationSystem",
    "MoveSystem",
    "GenerateWaveSystem",
    "GenerateEnemySystem",
    "CameraHeroFollowSystem",
    "HeroMovementSystem",
    "MinionMovementSystem",
    "MinionAttackSystem",
    "MinionCheckAttackSystem",
    "MinionLiveSystem",
    "EnemyMovementSystem",
    "HeroCheckAttackSystem",
    "EnemyCheckAttackSystem",
    "EnemyCheckSystem",
    "EnemyForceSystem",
    "HeroAttackSystem",
    "EnemyAttackSystem",
    "HealthSystem",
    "SpawnCollectibleSystem",
    "CollectibleCollectSystem",
    "HeroStatsUpgradeSystem",
    "GameStateSystem",
    "EnterSpecialWarSystem",
    "ExitSpecialWarSystem",
    "CheckSpecialWarSystem",
    "CollectGoldSystem",
    "GenerateGoldSystem",
    "HeroReviveSystem",
    "SlamSkillSystem",
    "LeapSkillSystem",
    "LeapJumpSystem",
    "CloneSkillSystem",
    "SkillTimerSystem",
    "DashSystem",
    "DashAttackSystem",
    "FireballSkillSystem",
    "FireballAttackSystem",
    "EnteringTransitionGameStateSystem",
    "EnteredTransitionGameStateSystem",
    "SkipTimerSystem",
    "TimerSystem",
    "CameraBoundsSystem",
    "CameraShakeSystem",
    "CameraSystem",
    "ViewSystem",
    "DestroyTimerSystem",
    "GameEventSystems",
    "MetaEventSystems",
    "ContextUISystem",
    "GameCleanupSystems",
    "InputCleanupSystems",
    "ActionQueueSystem",
};

// Every listener call throws.
class ThrowingGameStateListener : public IGameStateListener {
public:
    // The throw comes out of the event systems, which stand in the root list before the cleanup
    // systems, so it escapes the execute pass and that frame's cleanup is skipped.
    void OnGameState(GameEntity* /*entity*/, bool /*isPause*/) override { throw std::runtime_error("listener failed"); }
};

// A headless engine with the services Game reaches: the host, the store and the core persistence,
// the audio service; the time and save services. "_Game" is made by Start().
class GameTest : public ::testing::Test {
protected:
    // The contexts are shared by the whole process, so they are reset first to keep entities of an
    // earlier test out of this one. The two extra services are registered before Start. The
    // fixture keeps its own pointers to the store and the save service, which lets a test look at
    // them after "_Game" has shut the services down.
    GameTest() {
        Contexts::sharedInstance(nullptr);
        saving_testing::SavingServices services(harness.dataPath().string());
        database = services.database;
        save = services.save;
        services.app->RegisterService<IAudioService>(std::make_shared<AudioService>(*services.core));
        services.game->RegisterService<ActionQueueService>(std::make_shared<ActionQueueService>());
        services.Start();
    }

    // Adding the behaviour already wakes it, so the root list can be read straight after this
    // call. The initialise pass and the music wait for the first Step.
    void StartGame() {
        gameObject = harness.CreateObject("_Game");
        loop = gameObject->AddBehaviour<Game>();
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }

    // Counts lines, not occurrences: a line that holds the fragment twice adds one. The count
    // covers what the harness has logged at that level so far, so the expected numbers in a loop
    // are running totals.
    int LogCount(engine::LogLevel level, const std::string& fragment) {
        int count = 0;
        for (const std::string& line : harness.log().Texts(level))
            if (line.find(fragment) != std::string::npos) ++count;
        return count;
    }

    // Declared first, so it exists before the constructor's body asks for its data path and is
    // destroyed after the shared pointers below.
    engine::testing::HeadlessEngine harness;
    std::shared_ptr<DatabaseService> database;
    std::shared_ptr<SaveService> save;
    engine::SceneObject* gameObject = nullptr;
    Game* loop = nullptr;
};

TEST_F(GameTest, TheRootListHoldsItsEntriesInTheOrderOfTheTable) {
    StartGame();
    // Guards the table itself: an entry added to or dropped from TABLE by accident stops the test
    // before the two lists are compared.
    ASSERT_EQ(TABLE.size(), 64u);
    EXPECT_EQ(loop->updateSystems()->SystemNames(), TABLE);
}

// Each of six frames makes the listener throw once, and the totals show where the exception went.
// Frame 4 gives 4 engine exceptions and 0 errors, frame 5 gives 4 and 1, frame 6 gives 4 and 2.
// The limit counts over the life of the object, not per frame.
TEST_F(GameTest, TheFirstFourEscapedExceptionsGoToTheEngineLaterOnesAreLoggedAndCleanupWaits) {
    StartGame();
    ThrowingGameStateListener listener;
    GameEntity* state = game().CreateEntity();
    state->AddGameState(false);
    state->AddGameStateListener(&listener);

    for (int frame = 1; frame <= 6; ++frame) {
        SCOPED_TRACE(frame);
        GameEntity* marked = game().CreateEntity();
        marked->isDestroyed(true);
        // Replacing with the same value still raises a change, which is what calls the listener
        // again in each frame. The value stays false so that the pause rule of GameStateSystem has
        // no part in the test.
        state->ReplaceGameState(false);
        harness.Step();
        EXPECT_EQ(loop->numberOfExceptions(), frame);
        EXPECT_EQ(LogCount(engine::LogLevel::Exception, "listener failed"), std::min(frame, 4));
        EXPECT_EQ(LogCount(engine::LogLevel::Error, "listener failed"), std::max(frame - 4, 0));
        // The cleanup pass of the failed frame did not run.
        EXPECT_TRUE(marked->isEnabled());
    }
    // A frame without a failure cleans up what was left.
    harness.Step();
    // Nothing was replaced before this step, so the listener stays silent, the count stays at 6,
    // and the cleanup pass at last runs and takes all six marked entities.
    EXPECT_EQ(loop->numberOfExceptions(), 6);
    EXPECT_TRUE(game().GetGroup(GameMatcher::Destroyed()).GetEntities().empty());
}

TEST_F(GameTest, PausingByAddOrReplaceStopsMovesAndARestartRequestsOneGameState) {
    StartGame();
    // The first frame runs the initialise pass, so it is got out of the way before the test makes
    // its own entities.
    harness.Step();
    auto addMove = [](GameEntity* entity) {
        // The checks ask only whether Move is present; its values don't matter to them.
        entity->AddMove({}, {1, 0, 0}, nullptr, 1.0f, 0.0f, Easing::EaseType{}, false, 0);
    };
    GameEntity* hero = game().CreateEntity();
    hero->AddHero(false, {});
    addMove(hero);
    GameEntity* enemy = game().CreateEntity();
    enemy->AddEnemy(false, {});
    addMove(enemy);
    enemy->AddOpponentDetected({});
    GameEntity* state = game().CreateEntity();
    // This add does raise a change, but with isPause false the filter of GameStateSystem turns it
    // away and the hero keeps Move.
    state->AddGameState(false);
    harness.Step();
    EXPECT_TRUE(hero->hasMove());

    state->gameState().isPause = true;  // in place: no change event
    harness.Step();
    EXPECT_TRUE(hero->hasMove());
    EXPECT_TRUE(enemy->hasOpponentDetected());

    // isPause is already true from the write in place, so it is the replacement alone, not a new
    // value, that stops the moves.
    state->ReplaceGameState(true);
    harness.Step();
    EXPECT_FALSE(hero->hasMove());
    EXPECT_FALSE(enemy->hasMove());
    EXPECT_FALSE(enemy->hasOpponentDetected());

    // The restart leaves the pause alone; a second one while the first request is pending makes none.
    game().isRestart(true);
    harness.Step();
    EXPECT_FALSE(game().isRestart());
    EXPECT_EQ(game().GetGroup(GameMatcher::ChangeGameState()).count(), 1);
    EXPECT_TRUE(game().gameState().isPause);
    // A request keeps ChangeGameState for at least three frames: Entering in the first, Entered in
    // the second, and the flag cleared in the third. This second restart comes in the second
    // frame, and RestartSystem runs before GameStateSystems, so it still finds the first request
    // pending.
    game().isRestart(true);
    harness.Step();
    EXPECT_FALSE(game().isRestart());
    EXPECT_EQ(game().GetGroup(GameMatcher::ChangeGameState()).count(), 1);
    // One warning in total shows that the first restart was accepted and only the second was
    // dropped.
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "the restart is dropped"), 1);
}

TEST_F(GameTest, DestroyingGameSavesEverythingAndShutsTheServicesDown) {
    StartGame();
    harness.Step();
    save->SetGameLaunched(true);
    // A value set after the first frame and never saved by the test itself: finding level 3 in the
    // store below proves that the shut-down wrote it.
    Contexts::sharedInstance().meta().CreateEntity()->AddPlayerLevel(3);
    engine::Destroy(gameObject);
    harness.Step();
    EXPECT_FALSE(GameServices::IsInitialized());
    EXPECT_TRUE(AppServices::IsDestroyed());
    // The services are gone by now; the store can still be read because the fixture holds a shared
    // pointer to it.
    EXPECT_TRUE(database->Has("meta_data"));
    EXPECT_NE(database->GetJson("meta_data")->find("\"playerLevel\":3"), std::string::npos);
}

// Reports a grant of 5 diamonds without paying it, as a sandboxed grant would.
class ReportDiamondsFunction : public AbstractOrvelScriptFunction {
public:
    // Adds to the reported amount instead of setting it, so two calls sharing the same data would
    // report 10. The balance is left alone, which lets a test tell a reported reward from a paid
    // one. Without function data nothing is reported.
    ScriptValue Execute(FunctionData* functionData) override {
        if (functionData != nullptr) functionData->GetReturnData<ScriptCurrencyReport>("currencies")["diamond"] += 5.0;
        return {};
    }
    std::string_view ClassName() const override { return "ReportDiamondsFunction"; }
    void DeclareFields(ScriptFields&) override {}
};

// Only a fragment of an object: the case's config supplies the opening brace and the test adds the
// closing one.
const char* const DIAMOND = R"json("diamond": {"CurrencyConfig": {"initialAmount": 10.0}})json";

// A config that holds a chest must end with a comma, since the diamond entry is appended directly
// to it; one without a chest is just the opening brace.
struct DeveloperKeyCase {
    const char* name;
    const char* config;  // the configuration's opening, the diamond currency follows
    double diamonds;  // after the key
    const char* logged;  // a fragment of a logged line
    bool rewardPopup;  // the reward popup opened for chest_1
};

class DeveloperKeyTest : public GameTest, public ::testing::WithParamInterface<DeveloperKeyCase> {};

TEST_P(DeveloperKeyTest, TheKeyGrantsTheFirstChestsContentsAndAMissingChestDoesNothing) {
    const DeveloperKeyCase& c = GetParam();
    OrvelScript::AddFunction<AddCurrencyOrvelScriptFunction>("AddCurrency");
    OrvelScript::AddFunction<ReportDiamondsFunction>("ReportDiamonds");
    ASSERT_TRUE(ConfigManager::LoadJsonData(std::string(c.config) + DIAMOND + "}"));
    // The balance is set up by hand at 10, the starting point for the expected amounts: 15 means
    // that the key paid 5, and 10 that it paid nothing.
    MetaEntity* diamond = Contexts::sharedInstance().meta().CreateEntity();
    diamond->AddUniqueId("diamond");
    diamond->AddCurrency(10.0);
    ui_testing::RecordingUI ui(harness);
    ui.Defaults<RewardPopupProperties>("reward_popup");
    StartGame();
    harness.Step();
    // The key is down for exactly one frame and then released, and one more frame follows before
    // the results are checked. The contents must be granted once: 10 + 5 = 15, not 20.
    harness.PressKey("c");
    harness.Step();
    harness.ReleaseKey("c");
    harness.Step();
    EXPECT_EQ(diamond->currency().amount, c.diamonds);
    std::vector<std::string> chestsShown;
    // Requests whose properties are of another type are passed over, so other windows the game may
    // open don't disturb the comparison.
    for (const auto& request : ui.layer.requests)
        if (auto p = std::dynamic_pointer_cast<RewardPopupProperties>(request.properties))
            chestsShown.push_back(request.id + " " + p->chestVisual);
    // Comparing the whole list also fixes the number of popups: exactly one for chest_1, or none
    // at all.
    EXPECT_EQ(chestsShown,
              c.rewardPopup ? std::vector<std::string>{"reward_popup chest_1"} : std::vector<std::string>{});
    EXPECT_TRUE(harness.log().Contains(c.logged)) << c.logged;
    // An unknown script function and a missing chest must end as log lines; neither may escape the
    // frame as an exception.
    EXPECT_EQ(loop->numberOfExceptions(), 0);
}

// The four ways the key can end. "contents" puts an unregistered function first, so the 15
// diamonds show that the script goes on after the failure. "reported" pays nothing, leaves 10 and
// opens the popup, which shows that the popup follows the reported data and not the balance.
// "missing" configures the diamond alone. "empty" has the chest but no script in it, and expects
// the key's own message.
INSTANTIATE_TEST_SUITE_P(
    Chests, DeveloperKeyTest,
    ::testing::Values(DeveloperKeyCase{"contents",
                                       R"json({"chest_1": {"ChestConfig": {"content":
                             "#Unknown(\"a\":1) #AddCurrency(\"currency\":\"diamond\",\"amount\":5)"}},)json",
                                       15.0, "Script function not found: Unknown", false},
                      DeveloperKeyCase{"reported",
                                       R"json({"chest_1": {"ChestConfig": {"content": "#ReportDiamonds()"}},)json",
                                       10.0, "Reward data currencies", true},
                      DeveloperKeyCase{"missing", "{", 10.0, "chest_1", false},
                      DeveloperKeyCase{"empty", R"json({"chest_1": {"ChestConfig": {"content": ""}},)json", 10.0,
                                       "The developer key found no contents of chest_1", false}),
    [](const ::testing::TestParamInfo<DeveloperKeyCase>& param) { return std::string(param.param.name); });

}  // namespace
