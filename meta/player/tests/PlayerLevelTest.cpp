// The level-up as the frame runs it: one level per pass while the experience lasts, with its
// report, sound, highest level, skill unlocks, popup and uncapped heal; waiting for a hero; the
// last level's top-up; and the console's "level_up" and "player_level".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/skills/types/SkillType.h"
#include "core/config/ConfigManager.h"
#include "core/handlers/AnalyticsHandlerService.h"
#include "core/handlers/EffectHandlerService.h"
#include "core/handlers/tests/HandlerTestDoubles.h"
#include "core/services/AppServices.h"
#include "core/services/HostService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "gameui/shortcuts/UIViews.h"
#include "meta/currency/CurrencyExtensions.h"
#include "meta/player/PlayerLevelExtensions.h"
#include "meta/player/PlayerLevelUpSystem.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "ui/framework/testing/RecordingUI.h"

namespace {

// Five levels: leaving level L costs 5 + 5L experience and heals 25 + 5L. Leap unlocks at level 2,
// clone and fireball at 3, slam from the start.
constexpr const char* PLAYER_CONFIG = R"({
  "player_level_data": {"PlayerLevelConfig": {"levels": [
    {"requiredXp": 10, "healthReward": 30, "reward": ""},
    {"requiredXp": 15, "healthReward": 35, "reward": ""},
    {"requiredXp": 20, "healthReward": 40, "reward": ""},
    {"requiredXp": 25, "healthReward": 45, "reward": ""},
    {"requiredXp": 30, "healthReward": 50, "reward": ""}]}},
  "skills_config": {"SkillsConfig": {"slamUnlockLevel": 1, "leapUnlockLevel": 2, "cloneUnlockLevel": 3,
                                     "fireballUnlockLevel": 3}}
})";

// The id under which the fixture registers the popup's default properties, and the only one that
// Popups accepts.
constexpr const char* POPUP = "skill_unlock_popup";

// A fresh contexts root with the table above, level 1, LevelStats (1, 4), no experience, the four
// skills locked or unlocked by level 1 and a hero at 100 of maximum 100; the analytics and effect
// handlers over recording services; a user interface that records the popups it is asked for.
class PlayerLevelTest : public ::testing::Test {
protected:
    PlayerLevelTest() {
        // Comes first, because the entities below are created in the shared root: the level,
        // experience and skills of an earlier test must not carry over.
        Contexts::sharedInstance(nullptr);
        host->OnInit();
        // The system skips a handler it cannot get, so without this locator the report and the
        // sound would be missing without any error.
        auto locator = std::make_shared<ServiceLocator>();
        analyticsHandler = std::make_shared<AnalyticsHandlerService>(analytics);
        effects = std::make_shared<EffectHandlerService>(audio, host);
        effects->OnInit();
        locator->RegisterService<AnalyticsHandlerService>(analyticsHandler);
        locator->RegisterService<EffectHandlerService>(effects);
        GameServices::SetLocator(locator);
        // The system's callback fills the properties only when it is given some, so the recorder
        // gets defaults for this popup.
        ui.Defaults<SkillUnlockPopupProperties>(POPUP);

        // Without the table the total would be 0 and each pass would return before doing anything.
        EXPECT_TRUE(ConfigManager::LoadJsonData(PLAYER_CONFIG));
        meta().SetPlayerLevel(1);
        meta().SetLevelStats(1, 4);
        meta().SetPlayerMetrics(std::make_shared<PlayerMetricsData>());
        // Carries the id that the system's filter asks for; changes of this entity's amount are
        // what the passes react to.
        MetaEntity* xp = meta().CreateEntity();
        xp->AddUniqueId("xp");
        xp->AddCurrency(0);
        game().SetHeroStats(100, 10);
        // Slam starts unlocked, as its unlock level is 1, which leaves three skills for the passes
        // to unlock. Fireball is created after clone, and the surplus test expects it to be the
        // last one met.
        slam = Skill([](GameEntity& e) { e.AddSlamSkill(2); }, true);
        leap = Skill([](GameEntity& e) { e.isLeapSkill(true); }, false);
        clone = Skill([](GameEntity& e) { e.isCloneSkill(true); }, false);
        fireball = Skill([](GameEntity& e) { e.isFireballSkill(true); }, false);
        hero = Hero();
        // The system keeps references to the contexts it is given, so it is built after the root
        // has been replaced.
        system = std::make_unique<PlayerLevelUpSystem>(Contexts::sharedInstance());
        system->Activate();
    }
    // The locator is static and would otherwise keep this fixture's recording handlers for
    // whatever runs next.
    ~PlayerLevelTest() override { GameServices::SetLocator(nullptr); }

    GameContext& game() { return Contexts::sharedInstance().game(); }
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    int Level() { return meta().playerLevel().currentLevel; }
    double Xp() { return CurrencyExtensions::GetCurrency(meta(), "xp"); }
    void AddXp(double amount) { CurrencyExtensions::AddCurrency(meta(), "xp", amount); }

    // Takes the marker as a function because the setters differ: slam's is a component with a
    // value, the other three are flags.
    template <class F>
    GameEntity* Skill(F mark, bool unlocked) {
        GameEntity* e = game().CreateEntity();
        mark(*e);
        e->AddSkillTimer(0);
        e->AddSkill(unlocked);
        return e;
    }
    // Health starts at the maximum, so any reward shows at once as a value above it.
    GameEntity* Hero() {
        GameEntity* e = game().CreateEntity();
        e->AddHero(false, {0, 0});
        e->AddPosition({0, 0, 0});
        e->AddHealth(100);
        return e;
    }
    // Hands the system what was collected since the last pass. When nothing was collected, the
    // level-up code has nothing to work on, which several tests rely on.
    void Pass() { static_cast<ecs::IExecuteSystem&>(*system).Execute(); }

    // The skill-unlock popups asked for, as (type, skillUnlock, healthAmount).
    struct Shown {
        SkillType type;
        bool skillUnlock;
        int healthAmount;
        bool operator==(const Shown&) const = default;
    };
    // Lists all requests since the fixture was built and clears none, so what is expected after a
    // second pass includes the first popup. A request for another popup fails the test here.
    std::vector<Shown> Popups() {
        std::vector<Shown> shown;
        for (const ui_testing::FrameRequest& request : ui.layer.requests) {
            EXPECT_EQ(request.id, POPUP);
            auto p = std::dynamic_pointer_cast<SkillUnlockPopupProperties>(request.properties);
            if (p) shown.push_back({p->type, p->skillUnlock, p->healthAmount});
        }
        return shown;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const RecordedEvent& e : analytics->events) names.push_back(e.name);
        return names;
    }
    int Sounds() {
        int count = 0;
        // A call counts only when it equals the expected one in every compared field, so a wrong
        // sound or value shows up as a count that is too low.
        for (const AudioCall& call : audio->calls)
            count += call == AudioCall{"PlayEffect", "Sounds/UI/Level-Up", 0, 1.0f, 1.0f} ? 1 : 0;
        return count;
    }

    // Members are built in this order and destroyed in reverse, so the engine exists before the
    // user interface that is built on it and outlives it.
    engine::testing::HeadlessEngine harness;
    ui_testing::RecordingUI ui{harness};
    std::shared_ptr<HostService> host = std::make_shared<HostService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<AnalyticsHandlerService> analyticsHandler;
    std::shared_ptr<EffectHandlerService> effects;
    std::unique_ptr<PlayerLevelUpSystem> system;
    GameEntity* slam = nullptr;
    GameEntity* leap = nullptr;
    GameEntity* clone = nullptr;
    GameEntity* fireball = nullptr;
    GameEntity* hero = nullptr;
};

TEST_F(PlayerLevelTest, ASurplusRaisesOneLevelPerPassWithItsReportSoundUnlocksPopupAndUncappedHeal) {
    // 25 pays row 1's 10 and leaves 15, exactly the price of row 2, for the second pass.
    AddXp(25);
    Pass();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Xp(), 15.0);
    EXPECT_EQ(hero->health().health, 130.0);  // above the maximum of 100
    EXPECT_EQ(meta().levelStats().maxPlayerLevel, 2);
    EXPECT_EQ(meta().levelStats().maxWaveNumber, 4);
    EXPECT_TRUE(leap->skill().isUnlock);
    EXPECT_FALSE(clone->skill().isUnlock);
    EXPECT_EQ(Popups(), (std::vector<Shown>{{SkillType::LEAP, true, 5}}));
    EXPECT_EQ(Events(), std::vector<std::string>{"level_up"});
    EXPECT_EQ(Sounds(), 1);
    // The payment was in experience, so the total of gold spent must not move.
    EXPECT_EQ(meta().playerMetrics().data->totalGoldSpent, 0.0);

    // Row 2 asks 15: the spend of the first pass was collected again, so the next pass goes on.
    Pass();
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Xp(), 0.0);
    // 130 plus row 2's reward of 35.
    EXPECT_EQ(hero->health().health, 165.0);
    EXPECT_TRUE(clone->skill().isUnlock);
    EXPECT_TRUE(fireball->skill().isUnlock);
    // Two skills in one pass: the popup names the last one met.
    EXPECT_EQ(Popups(), (std::vector<Shown>{{SkillType::LEAP, true, 5}, {SkillType::FIREBALL, true, 5}}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"level_up", "level_up"}));
    EXPECT_EQ(Sounds(), 2);

    // The second payment was collected as well, but 0 does not cover row 3's 20, so this pass
    // changes nothing.
    Pass();
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Popups().size(), 2u);

    // Below the highest level reached, LevelStats stays.
    meta().ReplaceLevelStats(5, 4);
    // Pays row 3 exactly and raises 3 to 4. The level left, 3, is below the recorded 5, so the
    // record is not lowered to 4.
    AddXp(20);
    Pass();
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(meta().levelStats().maxPlayerLevel, 5);
}

TEST_F(PlayerLevelTest, WithoutAHeroTheLevelUpWaitsForTheNextChangeOfExperience) {
    // The first pass meets a hero that is still there but marked destroyed, and uses up the
    // collected change. The second has neither a hero nor a new change.
    hero->isDestroyed(true);
    AddXp(25);
    Pass();
    hero->Destroy();
    Pass();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Xp(), 25.0);
    hero = Hero();
    Pass();
    EXPECT_EQ(Level(), 1);  // nothing changed since
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Events().empty());
    // The one point is there to be a change: 26 then covers row 1's 10 and leaves 16.
    AddXp(1);
    Pass();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Xp(), 16.0);
}

TEST_F(PlayerLevelTest, ReachingTheLastLevelAddsTheLastRowsRequirementAndNoLevelFollows) {
    meta().ReplacePlayerLevel(4);
    // 25 pays row 4. The 7 left over shows that the top-up is added to the remainder and does not
    // replace it.
    AddXp(25 + 7);
    Pass();
    EXPECT_EQ(Level(), 5);
    EXPECT_EQ(Xp(), 7.0 + 30.0);  // the progress reads full
    EXPECT_TRUE(PlayerLevelExtensions::IsLevelMaxed());
    for (int i = 0; i < 3; ++i) {
        AddXp(100);
        Pass();
    }
    EXPECT_EQ(Level(), 5);
    // 37 plus three times 100: at the last level a pass spends nothing and tops up no second time.
    EXPECT_EQ(Xp(), 337.0);
    EXPECT_EQ(Events().size(), 1u);
    // Past the table, lookups give the last row.
    EXPECT_EQ(PlayerLevelExtensions::GetRequiredXpToLevelUp(9), 30);
    EXPECT_EQ(PlayerLevelExtensions::GetLevelData(9).healthReward, 50);
    // Only the upper end is cut to the table; level 0 is not raised to row 1.
    EXPECT_THROW(PlayerLevelExtensions::GetHealthReward(0), PlayerLevelException);
}

TEST_F(PlayerLevelTest, APassThatUnlocksNothingStillShowsThePopupWithHealthFive) {
    // Exactly the price of row 1, for the step to level 2, where leap is the only skill due.
    AddXp(10);
    leap->ReplaceSkill(true);  // unlocked already
    Pass();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(hero->health().health, 130.0);
    // SLAM is just the starting value that the popup gets when no skill was unlocked, as the false
    // tells. The 5 is the popup's constant, while the hero was healed by row 1's 30.
    EXPECT_EQ(Popups(), (std::vector<Shown>{{SkillType::SLAM, false, 5}}));
}

TEST_F(PlayerLevelTest, LevelUpAddsTheRequirementsOfTheNextLevelsAndTheLevelRisesOnePerPass) {
    struct Case {
        int level;
        int count;
        double added;
    };
    // The last case goes past the table: row 4 once and row 5 nine times, 25 + 270 = 295, of which
    // eight times row 5 comes from the multiplication after the loop.
    for (const Case c : {Case{2, 3, 15 + 20 + 25}, Case{1, 0, 0}, Case{1, -2, 0}, Case{4, 10, 25 + 9 * 30}}) {
        SCOPED_TRACE(c.count);
        // The 3 held beforehand shows that the full requirements are added, not just the part
        // still missing.
        CurrencyExtensions::SetCurrency(meta(), "xp", 3);
        meta().ReplacePlayerLevel(c.level);
        PlayerLevelUpSystem::LevelUpPlayer(c.count);
        EXPECT_EQ(Xp(), 3 + c.added);
    }
    // From 0, the 60 added pays rows 2, 3 and 4 (15 + 20 + 25) with nothing left over, so the 30
    // at the end can only be the top-up.
    CurrencyExtensions::SetCurrency(meta(), "xp", 0);
    meta().ReplacePlayerLevel(2);
    PlayerLevelUpSystem::LevelUpPlayer(3);
    for (int expected : {3, 4, 5}) {
        Pass();
        EXPECT_EQ(Level(), expected);
    }
    EXPECT_EQ(Xp(), 30.0);  // the last level's top-up
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(PlayerLevelTest, PlayerLevelReplacesTheLevelAndGrantsNothing) {
    // 5 does not cover row 1's 10, so this pass only uses up the collected change. Replacing the
    // level is no change of currency, and the pass after it finds nothing collected.
    AddXp(5);
    Pass();
    PlayerLevelUpSystem::SetPlayerLevel(5);
    EXPECT_EQ(PlayerLevelUpSystem::SetPlayerLevel(), 5);
    Pass();
    EXPECT_FALSE(leap->skill().isUnlock);
    EXPECT_EQ(Xp(), 5.0);
    EXPECT_EQ(hero->health().health, 100.0);
    EXPECT_EQ(meta().levelStats().maxPlayerLevel, 1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Events().empty());

    // A refused level leaves the 5 set before in place, and the error names the refused value.
    PlayerLevelUpSystem::SetPlayerLevel(0);
    EXPECT_EQ(Level(), 5);
    EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, "player_level refused the level 0"));
}

}  // namespace
