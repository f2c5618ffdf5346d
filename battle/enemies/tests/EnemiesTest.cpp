// The wave and stage tables, the wave advance with its boss waves, the enemies' blows and the
// board tiles, on a headless battle.
#include <cmath>
#include <vector>

#include "BattleFixture.h"
#include "battle/enemies/BoardExtentions.h"
#include "battle/enemies/EnemiesErrors.h"
#include "battle/enemies/EnemySystems.h"
#include "battle/enemies/LevelTables.h"
#include "battle/views/CharacterViewControllers.h"
#include "battle/views/ViewBehaviours.h"
#include "battle/views/tests/CharacterTemplates.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/testing/LogCapture.h"

namespace {

using Tables = BattleFixture;

TEST_F(Tables, RowsAreOneBasedAndNumbersPastTheEndRepeatTheLastRow) {
    struct Case {
        int wave;
        int grid;
        bool boss;
        double xp;
    };
    // The fixture's table has five rows, so 5, 6 and 1000 must all read the boss row.
    for (const Case c : {Case{1, 1, false, 3.5}, Case{2, 2, false, 4}, Case{5, 3, true, 10}, Case{6, 3, true, 10},
                         Case{1000, 3, true, 10}}) {
        SCOPED_TRACE(c.wave);
        EXPECT_EQ(WaveExtensions::GetGridNumber(c.wave), c.grid);
        EXPECT_EQ(WaveExtensions::GetIsBossBattle(c.wave), c.boss);
        EXPECT_EQ(WaveExtensions::GetXpGain(c.wave), c.xp);
    }
    // Only the grid lookup raises 0 to the first row; the experience lookup with the same 0
    // throws.
    EXPECT_EQ(WaveExtensions::GetGridNumber(0), 1);
    EXPECT_THROW(WaveExtensions::GetXpGain(0), LevelTableException);
    EXPECT_THROW(StageExtensions::GetCollectableDropAmount(-1), LevelTableException);
    // Stage 7 of 2 reads the second row, whose drop is 0, while the first row's is 2.5.
    EXPECT_EQ(StageExtensions::GetCollectableDropAmount(7), 0.0);
    EXPECT_EQ(StageExtensions::GetStageRewardId(1), "chest_1");
    EXPECT_EQ(StageExtensions::GetTotalLevel(), 2);
    EXPECT_FALSE(StageExtensions::IsStageMaxed());
}

// Wave 4 lists Blob 1, Big 2, Blob 5. The second Blob is neither added to the first nor put in its
// place, so the count is 1 + 2 = 3.
TEST_F(Tables, TheEnemyListKeepsTheRowsOrderAndLeavesOutATypeNamedTwice) {
    const WaveExtensions::EnemyList two{{"Blob", 1}, {"Big", 1}};
    EXPECT_EQ(WaveExtensions::GetEnemies(2), two);
    engine::testing::LogCapture log;
    const WaveExtensions::EnemyList four{{"Blob", 1}, {"Big", 2}};
    EXPECT_EQ(WaveExtensions::GetEnemies(4), four);
    EXPECT_EQ(WaveExtensions::GetEnemyCount(4), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names Blob twice"));
}

// Checks the game's own wave data instead of the fixture's small table, so an edit to that data
// that moves a boss wave fails here.
TEST(ShippedWaves, EveryFifthWaveIsABossWave) {
    engine::testing::HeadlessEngine harness;
    Contexts::sharedInstance(nullptr);
    ASSERT_TRUE(ConfigManager::LoadJsonFile("Data/Waves"));
    const auto& waves = *Contexts::sharedInstance().config().waveConfig().waves;
    // Up to the last boss row (the rows after it lead into the endless last row).
    int lastBoss = 0;
    for (int wave = 1; wave <= static_cast<int>(waves.size()); ++wave)
        if (WaveExtensions::GetIsBossBattle(wave)) lastBoss = wave;
    // Requires at least two boss waves in the data; with lastBoss left at 0 the loop below would
    // check nothing and pass.
    ASSERT_GE(lastBoss, 10);
    for (int wave = 1; wave <= lastBoss; ++wave)
        EXPECT_EQ(WaveExtensions::GetIsBossBattle(wave), wave % 5 == 0) << wave;
}

// The start (4.5, -4.5) lies near a corner, so the limits matter: the accepted range is 2 either
// way, cut at the board's edge. For x that is 2.5 to 6.5 cut to 4.7, for y -6.5 to -2.5 cut to -5.
// The draws are random, hence the 200 tries.
TEST(BoardLimits, PositionsStayOnTheBattlefield) {
    EXPECT_EQ(BoardExtentions::ClampPosition({-9, -9, 3}), Vector3(-4.7f, -5, 3));
    EXPECT_EQ(BoardExtentions::ClampPosition({1, 2, 0}), Vector3(1, 2, 0));
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = BoardExtentions::GetEnemyRandomMovePosition({4.5f, -4.5f, 0});
        EXPECT_TRUE(p.x >= 2.5f && p.x <= 4.7f && p.y >= -5.0f && p.y <= -2.5f) << p.x << "," << p.y;
    }
}

class WaveTest : public BattleFixture {
protected:
    WaveTest() { Run<GenerateWaveSystem, GenerateEnemySystem>(); }
    std::vector<GameEntity*> Enemies() { return game().GetGroup(GameMatcher::Enemy()).GetEntities(); }
    // Only flags the enemies; they leave the group in the cleanup of the next Frame, so a test
    // must run one before it counts the field as clear.
    void KillAll() {
        for (GameEntity* e : Enemies()) e->isDestroyed(true);
    }
};

// Follows one full advance from wave 1 to wave 2: held while an enemy stands, then the reward, the
// new number, and the spawn scaled by wave 2's multipliers.
TEST_F(WaveTest, AWaveAdvancesOnlyOnceTheFieldIsClearAndSpawnsAheadOfTheHero) {
    Hero({0, 10, 0});
    Enemy({0, 30, 0});
    Frames(40);  // two seconds with an enemy standing
    EXPECT_EQ(meta().wave().waveNumber, 1);
    EXPECT_EQ(Xp(), 0.0);

    KillAll();
    Frame();  // the kill is cleaned up
    EXPECT_TRUE(Enemies().empty());
    Frames(5);  // one check period (0.2 s) and a frame of float rounding
    EXPECT_EQ(meta().wave().waveNumber, 2);
    // The reward is that of the cleared wave: wave 1 gives 3.5, whereas wave 2 would have given 4.
    EXPECT_EQ(Xp(), 3.0);  // 3.5 truncated
    Frame();  // the spawn runs before the advance in a frame: at the latest in the next one
    const std::vector<GameEntity*> spawned = Enemies();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0]->configId().id, "Blob");
    EXPECT_EQ(spawned[1]->configId().id, "Big");
    EXPECT_EQ(spawned[1]->health().health, 75.0);  // 50 x 1.5
    EXPECT_EQ(spawned[1]->enemyAttackPower().value, 10.0);  // 5 x 2
    const float y = spawned[0]->position().value.y;
    EXPECT_EQ(spawned[1]->position().value.y, y);  // one row for the wave
    // The hero stands at y = 10, so the row appears 8 to 13 ahead of it.
    EXPECT_TRUE(y >= 18.0f && y <= 23.0f) << y;
    EXPECT_EQ(meta().levelStats().maxWaveNumber, 2);
    EXPECT_TRUE(game().GetGroup(GameMatcher::GenerateWave()).GetEntities().empty());
}

TEST_F(WaveTest, ClearingABossWaveMarksItEachTimeAndAFlaggedHeroHoldsTheWave) {
    Hero({0, 0, 0});
    EXPECT_FALSE(game().waveComplete().isBoss);
    // Starts on the wave before the boss with an empty field, so the first check moves on to wave
    // 5. Wave 4 is no boss wave, and the mark must stay false even though the wave just begun is
    // one.
    meta().ReplaceWave(4);
    Frames(2);
    EXPECT_EQ(meta().wave().waveNumber, 5);
    EXPECT_FALSE(game().waveComplete().isBoss);
    KillAll();
    Frames(5);
    EXPECT_EQ(meta().wave().waveNumber, 6);
    EXPECT_TRUE(game().waveComplete().isBoss);
    // 4 for wave 4 and 10 for the boss wave.
    EXPECT_EQ(Xp(), 4.0 + 10.0);

    // In the gap before the next spawn, a hero flagged Destroyed (the restart frame) is no hero.
    KillAll();
    Frame();
    // With cleanup on, the flagged hero would be gone after the first frame and the test would
    // cover a missing hero instead of a flagged one. The ten frames last 0.5 s, longer than two
    // check periods, so an advance would have had time to happen.
    cleanup = false;
    game().heroEntity()->isDestroyed(true);
    Frames(10);
    EXPECT_EQ(meta().wave().waveNumber, 6);
    EXPECT_TRUE(Enemies().empty());
}

TEST_F(WaveTest, WithoutAWaveTableTheWaveHoldsAndTheMissIsLoggedOnce) {
    engine::testing::LogCapture log;
    contexts().config().waveConfigEntity()->Destroy();
    Hero({0, 0, 0});
    // The request is made by hand because the wave cannot advance without its table; it drives
    // GenerateEnemySystem into the missing table and must still be used up.
    game().CreateEntity()->isGenerateWave(true);
    Frames(20);
    EXPECT_EQ(meta().wave().waveNumber, 1);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_TRUE(game().GetGroup(GameMatcher::GenerateWave()).GetEntities().empty());  // consumed
    int misses = 0;
    // Counts the lines of the spawning system only; for GenerateWaveSystem the test asks just that
    // its message is there.
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        if (line.find("GenerateEnemySystem needs wave_data") != std::string::npos) ++misses;
    EXPECT_EQ(misses, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GenerateWaveSystem needs wave_data"));
}

class EnemyFightTest : public BattleFixture {
protected:
    EnemyFightTest() { Run<EnemyMovementSystem, EnemyCheckAttackSystem, EnemyForceSystem, EnemyAttackSystem>(); }
};

TEST_F(EnemyFightTest, AnEnemyInReachStrikesAtOnceAndThenEveryAttackTime) {
    // 1/16 s is exact in binary, so 16 frames make exactly one second and the blow frames can be
    // compared as whole numbers. Steps of 0.05 add up with rounding and could shift a blow by a
    // frame.
    dt = 1.0f / 16;
    RegisterViewBehaviours();  // the enemy shown by its own view, whose character plays each blow
    views_testing::WriteFighterTemplate(harness, "Enemy", "EnemyViewController", 0.0f);
    views_testing::WriteCharacterTemplate(harness, "Prefabs/Characters/Blob", "HeroView");
    // The enemy's config id is Blob, so its character is looked up through this config entity.
    ConfigManager::GetConfig("Blob")->AddPrefab("Prefabs/Characters/Blob");
    GameEntity* hero = Hero({0, 0, 0});
    GameEntity* enemy = Enemy({0.8f, 0, 0}, 20, 3);
    std::vector<int> blows;
    for (int frame = 1; frame <= 50; ++frame) {
        Frame();
        if (hero->hasHit()) {
            blows.push_back(frame);
            EXPECT_EQ(hero->hit().damage, 3.0f);
            // Taken off by hand so that hasHit in a later frame can only mean a new blow.
            hero->RemoveHit();
        }
    }
    // Stance at the first check, a blow in the same frame, then one each second (16 frames).
    EXPECT_EQ(blows, (std::vector<int>{1, 17, 33, 49}));
    HeroView* character = dynamic_cast<EnemyViewController&>(*enemy->view().controller).characterView();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->animator()->GetTriggerCount("attack"), 4);
    EXPECT_EQ(enemy->enemy().direction, Vector2(-1, 0));
    EXPECT_FALSE(enemy->hasMove());

    // Paused: no blows.
    game().gameState().isPause = true;
    // 40 frames of 1/16 s are 2.5 s, enough for at least two blows if the pause did not hold them
    // back.
    Frames(40);
    EXPECT_FALSE(hero->hasHit());
}

// The enemy starts 3 from the hero, inside the detection radius of 4 but outside its reach of 1,
// so it chases and does not strike.
TEST_F(EnemyFightTest, APushedEnemySkipsItsChecksUntilTheForceRunsOutThenChases) {
    GameEntity* hero = Hero({0, 0, 0});
    GameEntity* enemy = Enemy({3, 0, 0});
    Frame();
    ASSERT_TRUE(enemy->hasOpponentDetected());  // within 4: it runs at the hero
    EXPECT_TRUE(enemy->hasMove());
    // The Move is removed so that one found later proves a fresh chase. The force of 0.5 s lasts
    // about ten frames: after 9 the enemy must still hold the old target, after 12 it must have
    // the new one. The hero's new place is about 3.6 away and so still detected.
    enemy->RemoveMove();
    enemy->AddEnemyForce(0.5f);
    hero->ReplacePosition({0, 2, 0});
    Frames(9);
    EXPECT_FALSE(enemy->hasMove());
    EXPECT_EQ(enemy->opponentDetected().detectPosition, Vector3(0, 0, 0));
    Frames(3);
    EXPECT_FALSE(enemy->hasEnemyForce());
    EXPECT_TRUE(enemy->hasMove());
    EXPECT_EQ(enemy->opponentDetected().detectPosition, Vector3(0, 2, 0));
    // A hero moving less than 0.3 does not make it re-aim.
    hero->ReplacePosition({0, 2.2f, 0});
    Frames(4);
    EXPECT_EQ(enemy->opponentDetected().detectPosition, Vector3(0, 2, 0));
}

class EnemyCheckTest : public BattleFixture {
protected:
    EnemyCheckTest() { Run<EnemyCheckSystem>(); }
};

// The id FiveEnemyGroup is sent from three enemies in reach, and the boss counts as the third. 40
// frames are two seconds, hence two reports of each kind; the boss at distance 5 must send
// nothing.
TEST_F(EnemyCheckTest, AGroupOfThreeAndABossInReachAreReportedOnceASecond) {
    Hero({0, 0, 0});
    Enemy({1, 0, 0});
    Enemy({0, 1, 0});
    Frames(40);  // two seconds with two enemies in reach: no group
    EXPECT_EQ(Sent("FiveEnemyGroup"), 0);
    Enemy({-1, 0, 0})->ReplaceConfigId("OrangeBlobBoss");
    Enemy({0, 5, 0})->ReplaceConfigId("OctopusBoss");  // out of reach
    tutorialEvents.clear();
    Frames(40);
    EXPECT_EQ(Sent("FiveEnemyGroup"), 2);
    EXPECT_EQ(Sent("BossStrengthShowed"), 2);
    EXPECT_EQ(Sent("BossMaxHealthShowed"), 0);
}

class BoardTest : public BattleFixture {
protected:
    BoardTest() { Run<BoardGenerationSystem>(); }
    // The lists are compared in the group's order, so the tests also expect the tiles in the order
    // they were laid.
    std::vector<float> BoardYs() {
        std::vector<float> ys;
        for (GameEntity* b : game().GetGroup(GameMatcher::Board()).GetEntities()) ys.push_back(b->position().value.y);
        return ys;
    }
};

// Tiles lie 20 apart. With the hero at 15 the tile at 24 is only 9 ahead, so 44 is added; at 30
// the tile at 44 is still 14 ahead, so none is added, and the tile at 4, now 26 behind, is
// dropped.
TEST_F(BoardTest, TilesAreLaidAheadOfTheHeroAndDroppedFarBehind) {
    GameEntity* hero = Hero({0, 4, 0});
    Frame();
    EXPECT_EQ(BoardYs(), (std::vector<float>{4, 24}));
    EXPECT_EQ(game().GetGroup(GameMatcher::Board()).GetEntities()[0]->prefab().path, "Prefabs/GridBoard_1");
    hero->ReplacePosition({0, 15, 0});
    Frames(7);
    EXPECT_EQ(BoardYs(), (std::vector<float>{4, 24, 44}));
    hero->ReplacePosition({0, 30, 0});
    Frames(7);
    EXPECT_EQ(BoardYs(), (std::vector<float>{24, 44}));
}

// No hero exists here, so the single tile at 4 comes without a position to lay ahead of.
TEST_F(BoardTest, DuringASpecialWarOnlyOneTileIsLaid) {
    game().CreateEntity()->AddSpecialWar(0);
    Frame();
    EXPECT_EQ(BoardYs(), (std::vector<float>{4}));
}

}  // namespace
