// A whole session, headless, with the shipped UI scene: start-up with a stored consent, the start
// popup closed, the waves up to the first boss wave, a level-up with its skill-unlock popup closed,
// a won special war (the stage advances, its chest pays once, the reward popup is closed, the hero
// comes back with full health and the next wave spawns), a save, and a relaunch into fresh
// contexts that resumes the saved wave on the first stage. The bot of the headless game plays,
// following the tutorial's steps as they are shown; the same seed twice gives the same final state.
#include "startup/tests/StartupFixture.h"
#include "startup/tests/StateHash.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/constants/Constants.h"
#include "saving/SaveService.h"
#include "core/services/AppServices.h"
#include "startup/BehaviourTypes.h"
#include "tutorial/TutorialService.h"
#include "devtools/bot/SessionBot.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "meta/currency/CurrencyExtensions.h"
#include "platform/engine/Random.h"
#include "ui/events/PopupEvents.h"
#include "ui/layers/UILayerBehaviours.h"

namespace {

using startup_testing::StartupFixture;

constexpr std::uint32_t SEED = 7;
constexpr float DT = 1.0f / 30.0f;
constexpr int MAX_FRAMES = 30 * 60 * 6;  // six minutes of play at most
constexpr int FIRST_BOSS_WAVE = 5;
constexpr double CHEST_DIAMONDS = 2;  // what "chest_1" pays in diamonds; nothing else does

struct Session {
    std::vector<std::string> opened;  // popup ids, in the order they opened
    std::vector<std::string> closed;
    int frames = 0;
    bool bossWaveWon = false;
    int levelAtWar = 0;
    int stageAfterWar = 0;
    double diamondsBefore = 0, diamondsAfter = 0;
    bool heroBackFull = false;  // the hero made after the war had its full health
    bool nextWaveSpawned = false;  // enemies of the wave after the war appeared
    int waveSaved = 0;
    int exceptions = 0;
    std::size_t hash = 0;
    int waveResumed = 0;
    int stageResumed = 0;
    std::vector<std::string> tutorialSteps;  // the steps the bot saw, in order
    std::vector<std::string> tutorialFlows;  // the flows completed
};

class SessionScenarioTest : public StartupFixture {
protected:
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    GameContext& game() { return Contexts::sharedInstance().game(); }
    double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), Constants::Currency::DIAMOND); }
    GameEntity* Hero() {
        for (GameEntity* e : game().GetGroup(GameMatcher::Hero()).GetEntities())
            if (!e->isDestroyed()) return e;
        return nullptr;
    }

    void StartWithTheUiScene() {
        RegisterBehaviourTypes();  // as the app does before its first scene
        RegisterUIScene();
        StoreConsent();
        WakeInit();
        ASSERT_TRUE(RunStartup()) << "start-up stopped in state " << static_cast<int>(State());
    }

    Session Play() {
        Session s;
        UIPopupLayerEvents::OnPopupOpen.Add(
            {this, [&s](UIPopupLayer*, const PopupEventArgs& e) { s.opened.push_back(e.popupId); }});
        UIPopupLayerEvents::OnPopupClose.Add(
            {this, [&s](UIPopupLayer*, const PopupEventArgs& e) { s.closed.push_back(e.popupId); }});
        StartWithTheUiScene();
        auto* loop = harness.engine().Find("_Game")->GetBehaviour<Game>();
        engine::Random::InitState(static_cast<std::int32_t>(SEED));
        SessionBot bot(SEED);
        bool warSeen = false;
        bool heroWasGone = false;
        for (; s.frames < MAX_FRAMES; ++s.frames) {
            bot.Act(DT);
            harness.Step(DT);
            if (bot.stats().bossWavesWon > 0) s.bossWaveWon = true;
            if (game().hasSpecialWar() && !warSeen) {
                warSeen = true;
                s.levelAtWar = meta().playerLevel().currentLevel;
                s.diamondsBefore = Diamonds();
            }
            if (!warSeen) continue;
            GameEntity* hero = Hero();
            if (hero == nullptr) heroWasGone = true;
            if (heroWasGone && hero != nullptr && s.stageAfterWar == 0) {
                s.stageAfterWar = meta().stage().currentStage;
                s.heroBackFull = hero->health().health == game().heroStats().maxHealth;
            }
            if (s.stageAfterWar > 0 && !game().hasSpecialWar() && game().GetGroup(GameMatcher::Enemy()).count() > 0)
                s.nextWaveSpawned = true;
            // Done once the war's reward popup has been closed and the next wave is on the field.
            const bool rewardClosed = std::find(s.closed.begin(), s.closed.end(), "reward_popup") != s.closed.end();
            if (s.nextWaveSpawned && rewardClosed) break;
        }
        s.tutorialSteps = bot.tutorial().stepsSeen();
        s.tutorialFlows = GameServices::Tutorial()->GetTutorialData().completedFlows;
        s.diamondsAfter = Diamonds();
        s.exceptions = loop->numberOfExceptions();
        s.waveSaved = meta().wave().waveNumber;
        GameServices::Save()->SaveAll();
        s.hash = startup_testing::StateHash();
        UIPopupLayerEvents::OnPopupOpen.Remove({this, [](UIPopupLayer*, const PopupEventArgs&) {}});
        UIPopupLayerEvents::OnPopupClose.Remove({this, [](UIPopupLayer*, const PopupEventArgs&) {}});

        // A relaunch: a new engine on the same data folder, fresh contexts, start-up again.
        harness.Restart();
        Contexts::sharedInstance(nullptr);
        StartWithTheUiScene();
        s.waveResumed = meta().wave().waveNumber;
        s.stageResumed = meta().stage().currentStage;
        return s;
    }

    static int Count(const std::vector<std::string>& ids, const std::string& id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
};

TEST_F(SessionScenarioTest, ABossWaveALevelUpAndAWonWarThenASaveThatTheNextLaunchResumes) {
    const Session first = Play();
    ASSERT_LT(first.frames, MAX_FRAMES) << "the war's next wave never came";
    EXPECT_EQ(first.exceptions, 0);
    // The start popup greeted the player and was closed.
    ASSERT_FALSE(first.opened.empty());
    EXPECT_EQ(first.opened.front(), "start_popup");
    EXPECT_EQ(Count(first.closed, "start_popup"), 1);
    // Waves up to the first boss wave, and at least one level-up with its popup closed.
    EXPECT_TRUE(first.bossWaveWon);
    EXPECT_GT(first.levelAtWar, 1);
    EXPECT_GE(Count(first.opened, "skill_unlock_popup"), 1);
    EXPECT_EQ(Count(first.closed, "skill_unlock_popup"), Count(first.opened, "skill_unlock_popup"));
    // The war was won: stage 2, the chest paid once, its popup shown once and closed, the hero back
    // with full health and the next wave on the field.
    EXPECT_EQ(first.stageAfterWar, 2);
    EXPECT_EQ(first.diamondsAfter, first.diamondsBefore + CHEST_DIAMONDS);
    EXPECT_EQ(Count(first.opened, "reward_popup"), 1);
    EXPECT_EQ(Count(first.closed, "reward_popup"), 1);
    EXPECT_TRUE(first.heroBackFull);
    EXPECT_TRUE(first.nextWaveSpawned);
    EXPECT_GT(first.waveSaved, FIRST_BOSS_WAVE);
    // The tutorial took the new player through its first flows, its steps followed as shown.
    std::string seen;
    for (const std::string& step : first.tutorialSteps) seen += step + " ";
    ASSERT_FALSE(first.tutorialSteps.empty());
    EXPECT_EQ(first.tutorialSteps.front(), "attack") << seen;
    EXPECT_GE(Count(first.tutorialFlows, "first_hit"), 1) << seen;
    EXPECT_GE(Count(first.tutorialFlows, "leap"), 1) << seen;  // shown when the unlock popup went
    EXPECT_FALSE(harness.log().Contains("No object is tagged TutorialCanvas"));
    // The next launch resumes the saved wave; the stage starts over.
    EXPECT_EQ(first.waveResumed, first.waveSaved);
    EXPECT_EQ(first.stageResumed, 1);

    // The same seed on an emptied data folder plays the same session.
    harness.Restart();
    for (const auto& file : std::filesystem::directory_iterator(harness.dataPath())) std::filesystem::remove_all(file);
    Contexts::sharedInstance(nullptr);
    const Session second = Play();
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.hash, first.hash);
    EXPECT_EQ(second.opened, first.opened);
    EXPECT_EQ(second.tutorialSteps, first.tutorialSteps);
}

}  // namespace
