// The head-up display's panels in the shipped UI root: what they show as the game changes (heard
// through the game's event systems) and what their buttons ask of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game/Game.h"
#include "core/config/ConfigManager.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiControls.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "screens/hud/LevelBottomPanel.h"
#include "screens/hud/LevelCentrePanel.h"
#include "screens/hud/LevelTopPanel.h"
#include "screens/hud/UpgradePanel.h"
#include "screens/popups/PopupBehaviours.h"
#include "startup/testing/TestServices.h"
#include "tutorial/events/TutorialEvents.h"
#include "ui/layers/UILayerBehaviours.h"

namespace {

// Skills with cool-downs 6, 10, 25 and 8 s, unlocked at levels 1, 2, 1 and 3.5; the upgrade
// prices of the shipped hero; wave 1 of 20 enemies, wave 2 of none, wave 3 a boss battle.
constexpr const char* CONFIG = R"({
  "skills_config": {"SkillsConfig": {"slamSkillTimer": 6, "leapSkillTimer": 10, "cloneSkillTimer": 25,
    "fireballSkillTimer": 8, "slamUnlockLevel": 1, "leapUnlockLevel": 2, "cloneUnlockLevel": 1,
    "fireballUnlockLevel": 3.5}},
  "hero_config": {"HeroConfig": {"hitUpgradeAmount": 3, "hitUpgradeAmountMultiplier": 0.5, "hitUpgradeCost": 20,
    "hitUpgradeCostMultiplier": 15, "healthUpgradeAmount": 30, "healthUpgradeAmountMultiplier": 5,
    "healthUpgradeCost": 10, "healthUpgradeCostMultiplier": 5, "maxHealthUpgradeAmount": 20,
    "maxHealthUpgradeAmountMultiplier": 5, "maxHealthUpgradeCost": 25, "maxHealthUpgradeCostMultiplier": 15}},
  "wave_data": {"WaveConfig": {"waves": [
    {"gridNumber": 1, "enemyTypes": ["GreenBlob"], "enemyAmounts": [20], "isBossBattle": false, "waveTitle": "First"},
    {"gridNumber": 1, "enemyTypes": [], "enemyAmounts": [], "isBossBattle": false, "waveTitle": "Empty"},
    {"gridNumber": 1, "enemyTypes": ["GreenBlob"], "enemyAmounts": [1], "isBossBattle": true, "waveTitle": "Boss"}
  ]}}
})";

// The shipped UI root over a fresh contexts root with the configuration above, 100 gold, wave 1,
// the play state, a hero at 80 of 100 health with damage 10, and the four skills (slam and clone
// unlocked). Frame() runs the game's event systems and then one engine frame.
class HudPanelsTest : public ::testing::Test {
protected:
    HudPanelsTest() {
        Contexts::sharedInstance(nullptr);
        RegisterUISceneBehaviours();
        services = std::make_unique<startup_testing::TestServices>(harness.dataPath().string());
        EXPECT_TRUE(ConfigManager::LoadJsonData(CONFIG));
        MetaEntity* gold = meta().CreateEntity();
        gold->AddUniqueId("gold");
        gold->AddCurrency(100);
        meta().SetPlayerLevel(1);
        meta().SetWave(1);
        meta().SetStage(1, 0);
        game().CreateEntity()->AddGameState(false);
        game().SetHeroStats(100, 10);
        game().SetStatsUpgradeCounter(0, 0, 0);
        hero = game().CreateEntity();
        hero->AddHero(false, {0, 0});
        hero->AddHealth(80);
        game().SetSlamSkill(2.0f)->AddSkill(true);
        const auto skill = [this](bool unlocked) {
            GameEntity* e = game().CreateEntity();
            e->AddSkill(unlocked);
            return e;
        };
        skill(false)->isLeapSkill(true);
        skill(true)->isCloneSkill(true);
        skill(false)->isFireballSkill(true);
        Game::CreateSystems(systems, Contexts::sharedInstance(), {"GameEventSystems", "MetaEventSystems"});
        root = engine::Template::Load(UI_ROOT_TEMPLATE)->Instantiate();
        root->SetActive(true);
        harness.Step();
    }
    ~HudPanelsTest() override { services.reset(); }

    void TearDown() override {
        for (const auto& line : harness.log().Lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << line.text;
    }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }

    void Frame() {
        systems.Execute();
        systems.Cleanup();
        harness.Step();
    }
    // Shows the panel of `shortcut` and lets its appear run.
    template <class P, class S>
    P& Show(const S& shortcut) {
        shortcut.Show();
        harness.StepSeconds(0.5);
        auto found = root->GetBehavioursInChildren<P>(true);
        EXPECT_EQ(found.size(), 1u);
        return *found.at(0);
    }
    void Press(engine::SceneObject& panel, const std::string& path) {
        engine::SceneObject* node = panel.Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->GetBehaviour<engine::Button>()->Press();
    }
    static const std::string& TextAt(engine::SceneObject& panel, const std::string& path) {
        return panel.Find(path)->GetBehaviour<engine::Text>()->text;
    }

    engine::testing::HeadlessEngine harness;
    std::unique_ptr<startup_testing::TestServices> services;
    Feature systems{"HudSystems"};
    engine::SceneObject* root = nullptr;
    GameEntity* hero = nullptr;
};

// A combo of 4 kills takes the first title, one of 12 the last; the banner is counted in frames
// (a tenth a frame, gone past 8), paused play or not: shown on the 80th frame after the kills'
// pass, gone on the 81st. A beaten boss hides the combo, and a combo under the boss banner is dropped.
TEST_F(HudPanelsTest, ComboBannersNameTheKillsAndEndOnThe81stFrame) {
    auto& panel = Show<LevelCentrePanel>(UIViews::Panel::LevelCentre());
    struct Case {
        int kills;
        const char* title;
        const char* count;
    };
    for (const Case& c : {Case{4, "GREAT!", "Killed 4 enemies"}, Case{12, "SLAY!", "Killed 12 enemies"}}) {
        SCOPED_TRACE(c.kills);
        game().ReplaceGameState(c.kills > 10);  // the counter runs on while paused
        game().ReplaceCombo(c.kills);
        systems.Execute();
        systems.Cleanup();
        EXPECT_TRUE(panel.ShowCombo());
        EXPECT_EQ(panel.ComboTitleText(), c.title);
        EXPECT_EQ(panel.ComboCountText(), c.count);
        EXPECT_TRUE(panel.sceneObject().Find("Combo/Banner")->activeSelf());
        EXPECT_EQ(TextAt(panel.sceneObject(), "Combo/Banner/Title"), c.title);
        harness.StepFrames(80);
        EXPECT_TRUE(panel.ShowCombo());
        harness.Step();
        EXPECT_FALSE(panel.ShowCombo());
        EXPECT_FALSE(panel.sceneObject().Find("Combo/Banner")->activeSelf());
    }

    game().ReplaceCombo(5);
    Frame();
    game().ReplaceWaveComplete(true);
    Frame();
    EXPECT_FALSE(panel.ShowCombo());
    EXPECT_TRUE(panel.ShowWaveComplete());
    EXPECT_EQ(panel.WaveCompleteText(), "BOSS DEFEATED");
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Info, "FANFARE"));
    game().ReplaceCombo(6);
    Frame();
    EXPECT_FALSE(panel.ShowCombo());
    harness.StepFrames(79);  // 81 frames in all since the boss banner showed
    EXPECT_FALSE(panel.ShowWaveComplete());
}

// A wave banner lasts 120 frames; when the current wave becomes a boss battle while it shows, it
// goes once its counter passes 10 (the 100th frame).
TEST_F(HudPanelsTest, AWaveBannerLasts120FramesOr100OnceTheWaveIsABossBattle) {
    auto& panel = Show<LevelTopPanel>(UIViews::Panel::LevelTop());
    for (const bool toBoss : {false, true}) {
        SCOPED_TRACE(toBoss);
        meta().ReplaceWave(2);
        systems.Execute();
        systems.Cleanup();
        ASSERT_TRUE(panel.ShowWave());
        EXPECT_TRUE(panel.sceneObject().Find("WaveBanner/Banner")->activeSelf());
        harness.StepFrames(50);
        if (toBoss) meta().wave().waveNumber = 3;  // in place: no wave event restarts the banner
        const int last = toBoss ? 100 : 120;
        harness.StepFrames(last - 51);
        EXPECT_TRUE(panel.ShowWave());
        harness.Step();
        EXPECT_FALSE(panel.ShowWave());
        EXPECT_FALSE(panel.sceneObject().Find("WaveBanner/Banner")->activeSelf());
    }
}

// The goal of a regular wave counts the living enemies against the wave's size; an empty wave
// fills nothing; a boss wave asks for the boss and keeps the bar; a special war shows its
// countdown, truncated, and hides it when it ends.
TEST_F(HudPanelsTest, TheKillGoalCountsTheLivingEnemiesOfTheWave) {
    auto& panel = Show<LevelTopPanel>(UIViews::Panel::LevelTop());
    std::vector<GameEntity*> enemies;
    for (int i = 0; i < 7; ++i) {
        enemies.push_back(game().CreateEntity());
        enemies.back()->AddEnemy(false, {0, 0});
    }
    Frame();
    EXPECT_EQ(panel.KillCountText(), "Kill 7 enemies!");
    EXPECT_FLOAT_EQ(panel.KillProgression(), 0.35f);
    EXPECT_EQ(TextAt(panel.sceneObject(), "KillGoal/Text"), "Kill 7 enemies!");
    EXPECT_TRUE(panel.IsFirstStage());
    EXPECT_FALSE(panel.sceneObject().Find("Track/Finished/Stage")->activeSelf());

    meta().ReplaceWave(2);  // no enemies in this wave: nothing to divide by
    meta().ReplaceStage(2, 0);
    Frame();
    EXPECT_EQ(panel.KillCountText(), "Kill 7 enemies!");
    EXPECT_EQ(panel.KillProgression(), 0.0f);
    EXPECT_TRUE(panel.ShowNextStageBoss());
    EXPECT_FALSE(panel.ShowCurrentStageBoss());
    EXPECT_EQ(panel.CurrentStage(), "2");
    EXPECT_EQ(panel.WaveCountText(), "Wave : 2");
    EXPECT_TRUE(panel.ShowWave());

    meta().ReplaceWave(3);
    meta().ReplaceStage(3, 0);
    Frame();
    EXPECT_EQ(panel.KillCountText(), "BEAT THE BOSS!");
    EXPECT_EQ(panel.KillProgression(), 0.0f);
    EXPECT_EQ(panel.WaveCountText(), "BOSS IS COMING!");
    EXPECT_EQ(panel.SubtitleText(), "Boss");

    game().SetSpecialWar(12.9f);
    Frame();
    EXPECT_TRUE(panel.ShowCountdown());
    EXPECT_EQ(panel.CountdownText(), "12");
    EXPECT_EQ(panel.KillCountText(), "GRAB THE LOOT!");
    game().RemoveSpecialWar();
    Frame();
    EXPECT_FALSE(panel.ShowCountdown());
}

// The refill is not offered at full health even when the gold covers it; the others follow the
// wallet.
TEST_F(HudPanelsTest, TheHealthUpgradeIsDisabledAtFullHealth) {
    auto& panel = Show<UpgradePanel>(UIViews::Panel::Upgrade());
    EXPECT_FALSE(panel.HealthButtonDisabled());
    EXPECT_EQ(panel.HealthCost(), "10");
    EXPECT_EQ(panel.HealthChange(), "+30");
    EXPECT_EQ(panel.CurrentHealth(), "80");
    hero->ReplaceHealth(100);
    Frame();
    EXPECT_TRUE(panel.HealthButtonDisabled());
    EXPECT_TRUE(panel.sceneObject().Find("Window/Health/Disabled/Shade")->activeSelf());
    EXPECT_FALSE(panel.StrengthButtonDisabled());

    ContextsExtensions::GetEntityWithUniqueId(meta(), "gold")->ReplaceCurrency(15);
    Frame();
    EXPECT_TRUE(panel.StrengthButtonDisabled());  // 20 gold
    EXPECT_TRUE(panel.MaxHealthButtonDisabled());  // 25 gold

    Press(panel.sceneObject(), "Window/Strength/Buy");
    EXPECT_EQ(game().GetGroup(GameMatcher::StatsUpgrade()).count(), 1);
}

// A locked skill names the level that unlocks it; a running cool-down shows its tenths (halves
// to the even digit) and fills its share of the button; the button only asks for the skill.
TEST_F(HudPanelsTest, SkillButtonsShowLocksAndCoolDownsAndAskForTheSkill) {
    auto& panel = Show<LevelBottomPanel>(UIViews::Panel::LevelBottom());
    engine::SceneObject& o = panel.sceneObject();
    EXPECT_EQ(panel.Skill2LockText(), "Unlocks at level 2");
    EXPECT_EQ(panel.Skill4LockText(), "Unlocks at level 3.5");
    EXPECT_EQ(TextAt(o, "Skills/Leap/Lock/Shade/Label"), "Unlocks at level 2");
    EXPECT_TRUE(o.Find("Skills/Leap/Lock/Shade")->activeSelf());
    EXPECT_FALSE(o.Find("Skills/Slam/Lock/Shade")->activeSelf());
    EXPECT_FLOAT_EQ(panel.SlamMaxTimer(), 6.0f);

    std::vector<std::string> tutorial;
    const TutorialEventDispatcher::EventDispatchAction recorder{
        this, [&tutorial](const std::string& id, const TutorialEventData&) { tutorial.push_back(id); }};
    TutorialEventDispatcher::AddAnyEventListener(recorder);
    GameEntity* slam = game().slamSkillEntity();
    Press(o, "Skills/Slam");
    TutorialEventDispatcher::RemoveAnyEventListener(recorder);
    EXPECT_TRUE(slam->isUseSkill());
    EXPECT_EQ(tutorial, std::vector<std::string>{"SlamUsed"});

    slam->AddSkillTimer(4.25f);
    Frame();
    EXPECT_FLOAT_EQ(panel.SlamTimer(), 4.25f);
    EXPECT_FLOAT_EQ(panel.SlamTimerRounded(), 4.2f);
    EXPECT_EQ(TextAt(o, "Skills/Slam/Timer"), "4.2");
    EXPECT_NEAR(o.Find("Skills/Slam/Cooldown")->GetBehaviour<engine::Image>()->fillAmount(), 4.25f / 6.0f, 1e-6);
    EXPECT_EQ(panel.LeapTimer(), 0.0f);

    game().leapSkillEntity()->ReplaceSkill(true);
    Frame();
    EXPECT_TRUE(panel.IsLeapUnlock());
    EXPECT_FALSE(o.Find("Skills/Leap/Lock/Shade")->activeSelf());
    hero->ReplaceHealth(40.25);  // shown to one decimal, the half to the even digit
    Frame();
    EXPECT_EQ(panel.Health(), "40.2/100");
    EXPECT_FLOAT_EQ(panel.HealthFill(), 0.4025f);
    EXPECT_FLOAT_EQ(o.Find("Hero/HealthBar/Fill")->GetBehaviour<engine::Image>()->fillAmount(), 0.4025f);
    EXPECT_EQ(TextAt(o, "Hero/HealthBar/Health"), "40.2/100");
}

// The pause button flips the play state each time, raising the game-state event each time, and
// names what it will do next; without a game state it does nothing.
TEST_F(HudPanelsTest, ThePauseButtonPausesAndResumesPlay) {
    auto& panel = Show<LevelTopPanel>(UIViews::Panel::LevelTop());
    auto changes = game().CreateCollector(GameMatcher::GameState());
    EXPECT_EQ(panel.PauseState(), "Pause");
    for (const bool paused : {true, false}) {
        Press(panel.sceneObject(), "PauseButton");
        EXPECT_EQ(game().gameState().isPause, paused);
        EXPECT_EQ(changes->count(), 1);
        changes->ClearCollectedEntities();
        Frame();
        EXPECT_EQ(panel.PauseState(), paused ? "Continue" : "Pause");
    }
    game().gameStateEntity()->Destroy();
    Press(panel.sceneObject(), "PauseButton");
    EXPECT_FALSE(game().hasGameState());
}

// A hidden panel leaves nothing listening: its listeners are gone and its own listener entities
// destroyed.
TEST_F(HudPanelsTest, HiddenPanelsLeaveNoListenersBehind) {
    const auto entities = game().count();
    Show<LevelBottomPanel>(UIViews::Panel::LevelBottom());
    Show<UpgradePanel>(UIViews::Panel::Upgrade());
    Show<LevelTopPanel>(UIViews::Panel::LevelTop());
    Show<LevelCentrePanel>(UIViews::Panel::LevelCentre());
    EXPECT_EQ(game().count(), entities + 2);
    for (const auto* shortcut : {&UIViews::Panel::LevelBottom(), &UIViews::Panel::Upgrade(),
                                 &UIViews::Panel::LevelTop(), &UIViews::Panel::LevelCentre()})
        shortcut->Hide();
    harness.StepSeconds(0.5);
    EXPECT_EQ(game().count(), entities);
    GameEntity* state = game().gameStateEntity();
    EXPECT_FALSE(state->hasGameStateListener());
    EXPECT_FALSE(state->hasAnyHealthListener());
    EXPECT_FALSE(state->hasAnyEnemyListener());
    EXPECT_FALSE(state->hasAnyComboListener());
    EXPECT_FALSE(meta().stageEntity()->hasAnyStageListener());
    EXPECT_FALSE(meta().waveEntity()->hasAnyWaveListener());
    EXPECT_FALSE(meta().playerLevelEntity()->hasAnyCurrencyListener());
}

}  // namespace
