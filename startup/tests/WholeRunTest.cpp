// A whole run, headless: the real start-up with the shipped data, then the main loop at a fixed
// frame time with the random state seeded, the hero fighting from the first wave through the first
// boss wave while a scripted finger taps beside it. Played twice from the same seed, the runs end
// in the same state: every entity of every context, as its components' JSON forms, hashed.
#include "startup/tests/StartupFixture.h"
#include "startup/tests/StateHash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/enemies/LevelTables.h"
#include "battle/game/Game.h"
#include "core/constants/Constants.h"
#include "startup/BehaviourTypes.h"
#include "ecs/events/Contexts.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/ConfigApi.gen.h"
#include "ecs/gen/GameApi.gen.h"
#include "ecs/gen/InputApi.gen.h"
#include "ecs/gen/MetaApi.gen.h"
#include "ecs/gen/QuestApi.gen.h"
#include "meta/player/PlayerLevelExtensions.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"

namespace {

using startup_testing::StartupFixture;

constexpr int32_t SEED = 20260101;
constexpr float DT = 1.0f / 30.0f;
constexpr int FIRST_BOSS_WAVE = 5;
constexpr int MAX_FRAMES = 30 * 60 * 10;  // ten minutes of play at most
constexpr int TAP_EVERY = 45;  // frames between two taps

struct RunResult {
    int frames = 0;
    int wave = 0;
    int kills = 0;
    double xp = 0;
    int level = 0;  // the player level at the end of the run
    double gold = 0;
    double startGold = 0;
    int bossEnemies = 0;  // the most enemies alive at once in the boss wave
    int dashFrames = 0;  // frames with a dash attack under way
    int exceptions = 0;
    int restartWave = 0;  // the wave after the restart
    int restartHeroes = 0;  // heroes not flagged destroyed after the restart
    int restartExceptions = 0;
    bool cameraOnHero = false;
    size_t hash = 0;
};

class WholeRunTest : public StartupFixture {
protected:
    MetaContext& meta() { return Contexts::sharedInstance().meta(); }
    GameContext& game() { return Contexts::sharedInstance().game(); }
    double Currency(const char* id) {
        MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta(), id);
        return entity != nullptr ? entity->currency().amount : 0.0;
    }

    // Start-up to its end, then frames of `DT` until the wave after the first boss wave has been
    // reached (or the frame limit), a tap beside the screen's centre every `TAP_EVERY` frames.
    RunResult Play() {
        RunResult result;
        RegisterBehaviourTypes();  // as the app does before its first scene
        WakeInit();
        EXPECT_TRUE(RunStartup()) << "start-up stopped in state " << static_cast<int>(State());
        auto* loop = harness.engine().Find("_Game")->GetBehaviour<Game>();
        engine::Random::InitState(SEED);
        auto& enemies = game().GetGroup(GameMatcher::Enemy());
        auto& dashes = game().GetGroup(GameMatcher::DashAttack());
        result.startGold = Currency(Constants::Currency::GOLD);
        const Vector2 tap{engine::Screen::width() * 0.5f + 40.0f, engine::Screen::height() * 0.5f};
        for (; result.frames < MAX_FRAMES; ++result.frames) {
            if (result.frames % TAP_EVERY == 0) harness.TouchDown(tap);
            if (result.frames % TAP_EVERY == 2) harness.TouchUp(tap);
            harness.Step(DT);
            if (dashes.count() > 0) ++result.dashFrames;
            if (meta().hasWave() && meta().wave().waveNumber == FIRST_BOSS_WAVE)
                result.bossEnemies = std::max(result.bossEnemies, static_cast<int>(enemies.count()));
            if (meta().hasWave() && meta().wave().waveNumber > FIRST_BOSS_WAVE) break;
        }
        result.wave = meta().hasWave() ? meta().wave().waveNumber : 0;
        result.kills = meta().hasStage() ? meta().stage().stageKillCount : 0;
        result.xp = Currency(Constants::Currency::XP);
        result.level = meta().hasPlayerLevel() ? meta().playerLevel().currentLevel : 0;
        result.gold = Currency(Constants::Currency::GOLD);
        result.exceptions = loop->numberOfExceptions();
        // The player restarts: the run is left and a new one entered, each system of the frame
        // seeing the old hero flagged and the new one.
        game().isRestart(true);
        for (int i = 0; i < 30; ++i) harness.Step(DT);
        result.restartWave = meta().hasWave() ? meta().wave().waveNumber : 0;
        GameEntity* hero = nullptr;
        for (GameEntity* e : game().GetGroup(GameMatcher::Hero()).GetEntities())
            if (!e->isDestroyed()) ++result.restartHeroes, hero = e;
        GameEntity* camera = game().cameraEntity();
        result.cameraOnHero = hero != nullptr && camera != nullptr &&
                              camera->position().value.x == hero->position().value.x &&
                              camera->position().value.y == hero->position().value.y;
        result.restartExceptions = loop->numberOfExceptions() - result.exceptions;
        result.hash = startup_testing::StateHash();
        return result;
    }
};

TEST_F(WholeRunTest, TheHeroFightsThroughTheFirstBossWaveAndTheSameSeedEndsInTheSameState) {
    StoreConsent();
    const RunResult first = Play();
    // Every enemy of the first five waves falls; each wave cleared pays its xp, each kill the
    // hero's kill xp (whole units).
    const auto& waves = *Contexts::sharedInstance().config().waveConfig().waves;
    int enemies = 0;
    double waveXp = 0;
    for (int i = 0; i < FIRST_BOSS_WAVE; ++i) {
        for (int amount : waves.at(i).enemyAmounts) enemies += amount;
        waveXp += std::trunc(waves.at(i).xpGain);
    }
    const double killXp = std::trunc(Contexts::sharedInstance().config().heroConfig().enemyKillXpGain);
    EXPECT_EQ(first.wave, FIRST_BOSS_WAVE + 1);
    EXPECT_TRUE(WaveExtensions::GetIsBossBattle(FIRST_BOSS_WAVE));
    EXPECT_GT(first.bossEnemies, 0);
    EXPECT_EQ(first.kills, enemies);
    // The levels reached were paid for with experience.
    double spent = 0;
    for (int level = 1; level < first.level; ++level) spent += PlayerLevelExtensions::GetRequiredXpToLevelUp(level);
    EXPECT_GT(first.level, 1);
    EXPECT_EQ(first.xp + spent, waveXp + killXp * enemies);
    EXPECT_GT(first.xp, 0);
    EXPECT_GT(first.dashFrames, 0) << "no tap led to a dash";
    // Gold comes from the pickups the kills drop (ceil(collectableDrop) each, stage 1 throughout);
    // the hero draws them in, though the last ones may still be on their way.
    const double drops = std::ceil(StageExtensions::GetCollectableDropAmount(1)) * enemies;
    EXPECT_GT(first.gold, first.startGold);
    EXPECT_LE(first.gold, first.startGold + drops);
    EXPECT_EQ(first.exceptions, 0);
    EXPECT_EQ(first.restartWave, 1);
    EXPECT_EQ(first.restartHeroes, 1);
    EXPECT_TRUE(first.cameraOnHero);
    EXPECT_EQ(first.restartExceptions, 0);

    // A relaunch on an emptied data folder: nothing of the first run is kept.
    harness.Restart();
    for (const auto& file : std::filesystem::directory_iterator(harness.dataPath())) std::filesystem::remove_all(file);
    Contexts::sharedInstance(nullptr);
    engine::SceneManager::RegisterScene("UI", [] {});
    StoreConsent();
    const RunResult second = Play();
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.hash, first.hash);
}

}  // namespace
