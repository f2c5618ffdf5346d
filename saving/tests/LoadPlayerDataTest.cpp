// The player-data load: new-game defaults on a first start, saved records with the configuration's
// changes applied, the time spent offline, an unreadable record set aside, and a save read back by
// a second launch.
#include <algorithm>
#include <string>
#include <vector>

#include "saving/tests/SavingFixture.h"
#include "core/serialization/EntitySerializationExtensions.h"

namespace {

using saving_testing::SavingFixture;
using Ext = EntitySerializationExtensions;

// Comparing whole contexts as sorted JSON text pins the order in which the load creates its
// entities as well as their components, so moving a CreateEntity call in OnEnter fails these
// tests.
class LoadPlayerDataTest : public SavingFixture {
protected:
    // Every entity of the context in creation order, as its component map.
    template <class TContext>
    std::vector<std::string> Entities(TContext& context) {
        // `auto` takes a copy, so sorting does not touch the context's own collection.
        auto entities = context.GetEntities();
        std::sort(entities.begin(), entities.end(),
                  [](const auto* a, const auto* b) { return a->creationIndex() < b->creationIndex(); });
        std::vector<std::string> maps;
        for (const auto* entity : entities) maps.push_back(json::Dump(Ext::ToComponentMap(*entity)));
        return maps;
    }
};

// The text of a default PlayerMetricsData. It is expected on a first start and also when a record
// holds null metrics, and has to change with the fields of that type.
const std::string NEW_METRICS =
    R"({"PlayerMetrics":{"data":{"shopOpenIndex":0,"shopDuration":0.0,"shopLastSelectedItem":"",)"
    R"("shopPurchasedPayloads":"","shopSource":"","totalGoldCollected":0.0,"totalGoldSpent":0.0}}})";

// Nothing is stored, so both loads return null and each fallback branch runs. The expected values
// that are not constants in OnEnter, such as 120 health and a slam radius of 2.5, come from the
// fixture's configuration.
TEST_F(LoadPlayerDataTest, AFirstStartGetsTheNewGameDefaults) {
    std::vector<std::string> steps;
    StartupSteps::OnStepRecorded().Add(engine::Event<const std::string&>::Listener(
        &steps, [&steps](const std::string& step) { steps.push_back(step); }));
    RunLoad();
    // The order is that of OnEnter: stats, counter, game state, then the skills. At level 1 only
    // slam is unlocked, and slam is the one skill whose component carries data.
    EXPECT_EQ(Entities(game()),
              (std::vector<std::string>{
                  R"({"HeroStats":{"maxHealth":120.0,"damage":7.5}})",
                  R"({"StatsUpgradeCounter":{"healthCounter":0,"maxHealthCounter":0,"damageCounter":0}})",
                  R"({"GameState":{"isPause":false}})",
                  R"({"Skill":{"isUnlock":true},"SkillTimer":{"timer":0.0},"SlamSkill":{"radius":2.5}})",
                  R"({"LeapSkill":{},"Skill":{"isUnlock":false},"SkillTimer":{"timer":0.0}})",
                  R"({"CloneSkill":{},"Skill":{"isUnlock":false},"SkillTimer":{"timer":0.0}})",
                  R"({"FireballSkill":{},"Skill":{"isUnlock":false},"SkillTimer":{"timer":0.0}})",
              }));
    // Without a record the wallet comes first and the level, wave and statistics after it; with a
    // record those three come before the wallet. Energy alone has a recharge configuration, so it
    // alone has the flag, and still no timer.
    EXPECT_EQ(Entities(meta()),
              (std::vector<std::string>{
                  R"({"Currency":{"amount":25.0},"UniqueId":{"id":"gold"}})",
                  R"({"Currency":{"amount":5.0},"CurrencyRechargable":{},"UniqueId":{"id":"energy"}})",
                  R"({"Currency":{"amount":10.0},"UniqueId":{"id":"diamond"}})",
                  R"({"PurchasedProducts":{"products":{}}})",
                  NEW_METRICS,
                  R"({"PlayerLevel":{"currentLevel":1}})",
                  R"({"Wave":{"waveNumber":1}})",
                  R"({"LevelStats":{"maxPlayerLevel":1,"maxWaveNumber":1}})",
                  R"({"Stage":{"currentStage":1,"stageKillCount":0}})",
              }));
    EXPECT_EQ(StartPopupFirstOpens(), std::vector<bool>{true});
    // No record means no save date, so the offline step is not reached.
    EXPECT_FALSE(harness.log().Contains("Adding offline time"));

    // Leaving the state records its step.
    EXPECT_TRUE(steps.empty());
    // 0.4 s is past the 0.35 s delay. Success is sent in this step, and leaving the state is what
    // records the name.
    harness.Step(0.4f);
    EXPECT_TRUE(succeeded());
    EXPECT_EQ(steps, std::vector<std::string>{"LoadPlayerDataStartupState"});
}

TEST_F(LoadPlayerDataTest, AQuickStartUpMovesOnAfterAShortDelay) {
    struct Case {
        double realtime;
        bool atOnce;
    };
    // The cases sit on both sides of the limit. 3.25 itself counts as slow because the state
    // compares with a strict less-than.
    for (const Case c : {Case{0.5, false}, Case{3.2, false}, Case{3.25, true}, Case{9.0, true}}) {
        SCOPED_TRACE(c.realtime);
        // Each case needs a new launch, as the load creates its entities anew on every run.
        Relaunch();
        harness.SetRealtime(c.realtime);
        harness.Step(0.0f);  // the engine's real time is read at a frame
        RunLoad();
        EXPECT_EQ(succeeded(), c.atOnce);
        if (c.atOnce) continue;
        // 0.3 s is still short of the 0.35 s delay; the next 0.06 s brings it to 0.36 s.
        harness.Step(0.3f);
        EXPECT_FALSE(succeeded());
        harness.Step(0.06f);
        EXPECT_TRUE(succeeded());
    }
}

// A "meta_data" without "hero_data": the saved wallet and level with the configuration's changes,
// and the hero's defaults.
TEST_F(LoadPlayerDataTest, SavedCurrenciesFollowTheConfiguration) {
    // Each currency takes a different path: gold has a timer its configuration lacks, ruby has no
    // configuration, energy matches, and the last has no id and an unknown component. The null
    // purchases and metrics reach their fallbacks. The date equals the fixture's clock, so the gap
    // is zero and energy's timer stays at 1.5.
    StoreRecord(
        "meta_data",
        R"({"currencies":[)"
        R"({"Currency":{"amount":99.0},"CurrencyRecharge":{"current":3.0,"duration":60.0},"UniqueId":{"id":"gold"}},)"
        R"({"Currency":{"amount":4.0},"UniqueId":{"id":"ruby"}},)"
        R"({"Currency":{"amount":2.0},"CurrencyRecharge":{"current":1.5,"duration":600.0},"ExtraRechargeLimit":{},"UniqueId":{"id":"energy"}},)"
        R"({"Unknown":{"x":1},"Currency":{"amount":1.0}}],)"
        R"("purchasedProducts":null,"playerMetricsData":null,"playerLevel":7,"waveNumber":12,)"
        R"("levelStats":{"LevelStats":{"maxPlayerLevel":9,"maxWaveNumber":30}},)"
        R"("appVersion":"1.0.0","date":"2026-03-01T12:00:00.0000000Z"})");
    RunLoad();
    EXPECT_EQ(
        Entities(meta()),
        (std::vector<std::string>{
            R"({"PlayerLevel":{"currentLevel":7}})",
            R"({"Wave":{"waveNumber":12}})",
            R"({"LevelStats":{"maxPlayerLevel":9,"maxWaveNumber":30}})",
            // gold keeps its amount but not a recharge its configuration does not have
            R"({"Currency":{"amount":99.0},"UniqueId":{"id":"gold"}})",
            R"({"Currency":{"amount":2.0},"CurrencyRechargable":{},"CurrencyRecharge":{"current":1.5,"duration":600.0},"ExtraRechargeLimit":{},"UniqueId":{"id":"energy"}})",
            // ruby and the currency without an id are gone; diamond is new
            R"({"Currency":{"amount":10.0},"UniqueId":{"id":"diamond"}})",
            R"({"PurchasedProducts":{"products":{}}})",
            NEW_METRICS,
            R"({"Stage":{"currentStage":1,"stageKillCount":0}})",
        }));
    // The stored record is only "meta_data", so the hero has the configured health and the popup
    // still reports a first open.
    EXPECT_EQ(game().heroStats().maxHealth, 120.0);
    EXPECT_EQ(StartPopupFirstOpens(), std::vector<bool>{true});
    // Level 7 unlocks slam, leap and clone.
    EXPECT_TRUE(game().slamSkillEntity()->skill().isUnlock);
    // Leap and clone are locked at level 1, so finding them open shows that the saved level was in
    // place before the skills were made.
    EXPECT_TRUE(game().leapSkillEntity()->skill().isUnlock);
    EXPECT_TRUE(game().cloneSkillEntity()->skill().isUnlock);
    EXPECT_FALSE(game().fireballSkillEntity()->skill().isUnlock);
}

// Covers a positive, a negative and a zero gap. The sums are exact in float, so plain equality is
// enough.
TEST_F(LoadPlayerDataTest, TheTimeOfflineRunsTheTimers) {
    struct Case {
        const char* what;
        engine::TimeSpan sinceSave;
        float recharge;
        double infinite;
    };
    // Two hours are 7200 s: 1.5 + 7200 = 7201.5 and 10000 - 7200 = 2800. The other two rows expect
    // the stored values back unchanged.
    const Case cases[] = {
        {"two hours", engine::TimeSpan(2, 0, 0), 7201.5f, 2800.0},
        {"saved in the future", -engine::TimeSpan(1, 0, 0), 1.5f, 10000.0},
        {"saved this moment", engine::TimeSpan::Zero(), 1.5f, 10000.0},
    };
    const engine::DateTime now(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaunch();
        // Stored records survive a relaunch, as the read-back test relies on, so the previous
        // case's have to be removed.
        database->RemoveAll();
        // A partial record is enough. Neither entity has a Currency component, yet both are
        // restored, because the load asks only for a configured id.
        StoreRecord(
            "meta_data",
            json::ToText(json::Value{
                {"currencies",
                 json::Parse(R"([{"CurrencyRecharge":{"current":1.5,"duration":600.0},"UniqueId":{"id":"energy"}},)"
                             R"({"InfiniteCurrency":{"remainingTime":10000.0},"UniqueId":{"id":"gold"}}])")
                     .value()},
                {"date", json::ToJson(now - c.sinceSave)}}));
        harness.log().Clear();
        RunLoad();
        EXPECT_EQ(Currency("energy")->currencyRecharge().current, c.recharge);
        EXPECT_EQ(Currency("gold")->infiniteCurrency().remainingTime, c.infinite);
        // A recharge other than 1.5 marks the one case with a positive gap, and only that one may
        // log the offline time.
        EXPECT_EQ(harness.log().Contains("Adding offline time to currencies: 7200"), c.recharge != 1.5f);
    }
}

// A record that does not read keeps its text beside it; the load goes on with that record's
// defaults and start-up moves on.
TEST_F(LoadPlayerDataTest, AnUnreadableRecordIsKeptAsideAndTheDefaultsAreUsed) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each row fails at a different point: JSON cut short, an object in place of the list, a
    // component that does not convert, a list element that is no object, an id saved twice, text
    // for a number, an array for a component map, then a bad hero component and a hero record that
    // is an array.
    const Case cases[] = {
        {"meta_data", R"({"currencies":[{"Currency":)"},
        {"meta_data", R"({"currencies":{"Currency":{"amount":1.0}}})"},
        {"meta_data", R"({"currencies":[{"Currency":{"amount":"lots"},"UniqueId":{"id":"gold"}}]})"},
        {"meta_data", R"({"currencies":[[1]]})"},
        {"meta_data", R"({"currencies":[{"UniqueId":{"id":"gold"}},{"UniqueId":{"id":"gold"}}]})"},
        {"meta_data", R"({"playerLevel":"seven"})"},
        {"meta_data", R"({"levelStats":[1,2]})"},
        {"hero_data", R"({"heroStats":{"HeroStats":{"maxHealth":"full"}}})"},
        {"hero_data", R"([])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Relaunch();
        database->RemoveAll();
        StoreRecord(c.key, c.text);
        harness.log().Clear();
        // Popup requests pile up over the cases, and the check below expects exactly one.
        ui.layer.requests.clear();
        RunLoad();
        EXPECT_TRUE(harness.log().Contains(engine::LogLevel::Error, std::string("\"") + c.key + "\""));
        // The text set aside must match what was stored character for character, even where it is
        // not valid JSON.
        EXPECT_EQ(database->GetJson(std::string(c.key) + "_corrupt"), c.text);
        EXPECT_EQ(FileRecord(std::string(c.key) + "_corrupt"), c.text);
        // Only the broken record was stored, so wallet, level and hero all show defaults whichever
        // key the case uses. The first open is true for the meta rows because no hero record
        // exists, and for the hero rows because theirs does not read.
        EXPECT_EQ(Currency("gold")->currency().amount, 25.0);
        EXPECT_EQ(meta().playerLevel().currentLevel, 1);
        EXPECT_EQ(game().heroStats().maxHealth, 120.0);
        EXPECT_EQ(StartPopupFirstOpens(), std::vector<bool>{true});
        harness.Step(0.4f);
        EXPECT_TRUE(succeeded());
    }
}

// Starts from the defaults and moves them to other values, so a member lost in saving or loading
// would come back as a default and be noticed.
TEST_F(LoadPlayerDataTest, ASaveIsReadBackByTheNextLaunch) {
    RunLoad();
    harness.Step(0.4f);
    Currency("gold")->ReplaceCurrency(40.0);
    MetaEntity* energy = Currency("energy");
    energy->ReplaceCurrency(3.0);
    energy->AddCurrencyRecharge(12.5f, 600.0f);
    energy->AddExtraEnergyRecharge(2);
    energy->isExtraRechargeLimit(true);
    Currency("diamond")->AddInfiniteCurrency(90.0);
    meta().playerLevelEntity()->ReplacePlayerLevel(7);
    meta().waveEntity()->ReplaceWave(12);
    meta().levelStatsEntity()->ReplaceLevelStats(7, 30);
    (*meta().purchasedProducts().products)["pack_1"].push_back(
        engine::DateTime(2026, 2, 1, 10, 0, 0, engine::DateTimeKind::Utc));
    meta().playerMetrics().data->shopOpenIndex = 4;
    meta().playerMetrics().data->totalGoldSpent = 12.5;
    // The stage is changed although it is not saved, to show that the next launch starts at stage
    // 1 with no kills.
    meta().stageEntity()->ReplaceStage(3, 17);
    game().heroStatsEntity()->ReplaceHeroStats(150.0, 9.0);
    game().statsUpgradeCounterEntity()->ReplaceStatsUpgradeCounter(1, 2, 3);
    GameEntity* oldHero = game().CreateEntity();  // a restart frame: the old hero is only flagged
    oldHero->AddHero(false, Vector2{});
    oldHero->AddHealth(5.0);
    oldHero->isDestroyed(true);
    GameEntity* hero = game().CreateEntity();
    hero->AddHero(false, Vector2{});
    hero->AddHealth(80.5);

    // Without this SaveAll returns before writing anything, as nothing in the load itself launches
    // the game.
    save->SetGameLaunched(true);
    save->SaveAll();
    // Pins the stored format: members in the order WriteJson writes them, the stamp at the end.
    // Energy's CurrencyRechargable flag is missing on purpose, as it is not among the components
    // SaveMeta picks.
    EXPECT_EQ(FileRecord("meta_data"),
              R"({"currencies":[{"Currency":{"amount":40.0},"UniqueId":{"id":"gold"}},)"
              R"({"Currency":{"amount":3.0},"CurrencyRecharge":{"current":12.5,"duration":600.0},)"
              R"("ExtraEnergyRecharge":{"value":2},"ExtraRechargeLimit":{},"UniqueId":{"id":"energy"}},)"
              R"({"Currency":{"amount":10.0},"InfiniteCurrency":{"remainingTime":90.0},"UniqueId":{"id":"diamond"}}],)"
              R"("purchasedProducts":{"pack_1":["2026-02-01T10:00:00.0000000Z"]},)"
              R"("playerMetricsData":{"shopOpenIndex":4,"shopDuration":0.0,"shopLastSelectedItem":"",)"
              R"("shopPurchasedPayloads":"","shopSource":"","totalGoldCollected":0.0,"totalGoldSpent":12.5},)"
              R"("playerLevel":7,"waveNumber":12,"levelStats":{"LevelStats":{"maxPlayerLevel":7,"maxWaveNumber":30}},)"
              R"("appVersion":"1.0.0","date":"2026-03-01T12:00:00.0000000Z"})");
    // The health is 80.5, from the live hero, and not the 5 of the one flagged Destroyed.
    EXPECT_EQ(
        FileRecord("hero_data"),
        R"({"heroStats":{"HeroStats":{"maxHealth":150.0,"damage":9.0}},)"
        R"("statUpgradeCounter":{"StatsUpgradeCounter":{"healthCounter":1,"maxHealthCounter":2,"damageCounter":3}},)"
        R"("heroHealth":80.5,"appVersion":"1.0.0","date":"2026-03-01T12:00:00.0000000Z"})");
    // Taken before the relaunch, while the changed entities still exist. These were created by the
    // first-start branch, so 0 to 2 are the currencies, 3 the purchases and 4 the metrics.
    const std::vector<std::string> savedMeta = Entities(meta());

    // The store keeps its records over this, so the second load takes the branches for saved data.
    // Matching energy's map again also shows that its recharge flag was derived anew.
    Relaunch();
    ui.layer.requests.clear();
    RunLoad();
    // The same state in the load's order, the stage back at 1.
    EXPECT_EQ(Entities(meta()), (std::vector<std::string>{
                                    R"({"PlayerLevel":{"currentLevel":7}})",
                                    R"({"Wave":{"waveNumber":12}})",
                                    R"({"LevelStats":{"maxPlayerLevel":7,"maxWaveNumber":30}})",
                                    savedMeta[0],
                                    savedMeta[1],
                                    savedMeta[2],
                                    savedMeta[3],
                                    savedMeta[4],
                                    R"({"Stage":{"currentStage":1,"stageKillCount":0}})",
                                }));
    EXPECT_EQ(Entities(game())[0], R"({"HeroStats":{"maxHealth":150.0,"damage":9.0}})");
    EXPECT_EQ(Entities(game())[1],
              R"({"StatsUpgradeCounter":{"healthCounter":1,"maxHealthCounter":2,"damageCounter":3}})");
    // The load restores the hero's stats and counters but creates no Hero entity, even though a
    // hero was alive at the save.
    EXPECT_TRUE(game().GetGroup(GameMatcher::Hero()).GetEntities().empty());
    // Now a hero record exists, which is what turns the first open off.
    EXPECT_EQ(StartPopupFirstOpens(), std::vector<bool>{false});
}

}  // namespace
