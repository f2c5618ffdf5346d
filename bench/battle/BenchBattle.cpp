// One frame of the game's root list with 100 to 30,000 live enemies around the hero, after the real
// start-up over the shipped data, at a fixed frame time of 1/60 s, in two layouts: packed (every
// crowd within 3 units of the hero) and spread (at the density of 100 enemies within 3 units, so
// the disc grows with the crowd). The hero and the enemies are given health enough that nobody
// dies, so every frame sees the same crowd. The baseline, in the same run, is a plain loop over
// arrays doing the same arithmetic per enemy: a step towards the hero, the distance to it against
// the attack reach, and the hero's overlap test against every enemy. Items are enemies, so the
// per-enemy cost reads off items per second.
//
// The long session: the headless game with its UI scene played by the seeded bot for 15 minutes
// of game time at 30 frames a second; wall time per minute of play against the enemies alive in
// it, printed per minute and summed up in the counters (the last minute's cost per enemy-frame
// over the first's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/common/BenchGame.h"
#include "devtools/bot/SessionBot.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "ui/layers/UILayerBehaviours.h"
#include "core/persistence/CorePersistenceService.h"
#include "core/persistence/DatabaseService.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/testing/HeadlessEngine.h"
#include "platform/sdk/PlatformSdk.h"
#include "startup/BehaviourTypes.h"
#include "startup/FirstScene.h"
#include "startup/Init.h"

namespace {

using namespace bench_game;

constexpr float RING = 3.0f;  // enemies stand between the hero and this distance
constexpr int SPREAD_DENSITY_OF = 100;  // the spread layout keeps the density of this many within RING

// The disc the crowd stands in: RING when packed, else grown with the crowd at constant density.
float RingFor(int enemies, bool spread) {
    return spread ? RING * std::sqrt(static_cast<float>(enemies) / static_cast<float>(SPREAD_DENSITY_OF)) : RING;
}

// A started game with `enemies` enemies around its hero.
struct Battle {
    // `coins` raid coins and `pickups` gold pickups lie on the field too, the pickups beyond the
    // hero's reach so that they stay where they are.
    explicit Battle(int enemies, int coins = 0, int pickups = 0, float ring = RING) {
        StoreConsent(harness);
        RegisterBehaviourTypes();
        engine::SceneManager::RegisterScene("UI", [] {});
        StartUp(harness);
        // The first wave comes in; then the crowd replaces it.
        harness.StepFrames(120, DT);
        GameContext& game = Contexts::sharedInstance().game();
        GameEntity* hero = PlaceCrowd(enemies, ring);
        if (hero == nullptr) return;
        const Vector3 at = hero->position().value;
        for (int i = 0; i < coins; ++i) {
            GameEntity* coin = game.CreateEntity();
            coin->AddPosition(Vector3{at.x - 3.0f + 6.0f * static_cast<float>(i % 25) / 24.0f,
                                      at.y - 3.0f + 15.0f * static_cast<float>(i / 25) / 19.0f, 0.0f});
            coin->isCollectibleGold(true);
            coin->AddPrefab("Prefabs/CollectibleGold");
        }
        for (int i = 0; i < pickups; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(pickups);
            GameEntity* pickup = game.CreateEntity();
            pickup->AddPosition(Vector3{at.x + 12.0f * std::cos(angle), at.y + 12.0f * std::sin(angle), 0.0f});
            pickup->AddCollectibleProduct("gold", 1.0);
            pickup->AddPrefab("Prefabs/CollectibleProduct");
        }
        harness.StepFrames(10, DT);
        ready = true;
        live = static_cast<int>(game.GetGroup(GameMatcher::Enemy()).count());
    }
    ~Battle() { sdk::PlatformSdk::WaitForChecks(); }

    engine::testing::HeadlessEngine harness;
    bool ready = false;
    int live = 0;
};

// range(0) enemies, range(1) 0 packed or 1 spread.
void BM_RootListFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle battle(enemies, 0, 0, RingFor(enemies, state.range(1) != 0));
    if (!battle.ready || battle.live != enemies) {
        state.SkipWithError("the battle did not start with its crowd");
        return;
    }
    for (auto _ : state) battle.harness.Step(DT);
    state.SetItemsProcessed(state.iterations() * enemies);
    state.counters["live"] = battle.live;
}
void Crowds(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{100, 1'000, 3'000, 10'000, 30'000}, {0, 1}})
        ->ArgNames({"enemies", "spread"})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RootListFrame)->Apply(Crowds);

// The same frame with the loot of a run on the field: 500 raid coins and 200 gold pickups, each
// with its view, beside the crowd of `range(0)` enemies.
void BM_RootListFrameWithLoot(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    constexpr int COINS = 500, PICKUPS = 200;
    Battle battle(enemies, COINS, PICKUPS);
    if (!battle.ready || battle.live != enemies) {
        state.SkipWithError("the battle did not start with its crowd");
        return;
    }
    GameContext& game = Contexts::sharedInstance().game();
    for (auto _ : state) battle.harness.Step(DT);
    state.SetItemsProcessed(state.iterations() * enemies);
    state.counters["live"] = battle.live;
    state.counters["coins"] = static_cast<double>(game.GetGroup(GameMatcher::CollectibleGold()).count());
    state.counters["pickups"] = static_cast<double>(game.GetGroup(GameMatcher::CollectibleProduct()).count());
}
BENCHMARK(BM_RootListFrameWithLoot)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PlainLoopFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float ring = RingFor(n, state.range(1) != 0);
    std::vector<float> x(n), y(n), r(n, 0.5f);
    for (int i = 0; i < n; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float d = ring * std::sqrt(static_cast<float>(i % 97 + 1) / 97.0f);
        x[i] = d * std::cos(angle);
        y[i] = d * std::sin(angle);
    }
    const float speed = 1.0f, reach = 1.0f, heroReach = 1.5f;
    long inReach = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const float dx = -x[i], dy = -y[i];
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > reach) {
                x[i] += dx / d * speed * DT;
                y[i] += dy / d * speed * DT;
            } else {
                ++inReach;
                x[i] -= dx * 0.01f;  // pushed back a little, so the crowd does not collapse
                y[i] -= dy * 0.01f;
            }
        }
        for (int i = 0; i < n; ++i) {
            const float rr = heroReach + r[i];
            if (x[i] * x[i] + y[i] * y[i] <= rr * rr) ++inReach;
        }
        benchmark::DoNotOptimize(inReach);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainLoopFrame)->Apply(Crowds);

// ---- the long session ----------------------------------------------------------------------------

constexpr float SESSION_DT = 1.0f / 30.0f;
constexpr int SESSION_MINUTES = 15;
constexpr std::uint32_t SESSION_SEED = 7;

void BM_LongSession(benchmark::State& state) {
    for (auto _ : state) {
        engine::testing::HeadlessEngine harness;
        StoreConsent(harness);
        RegisterBehaviourTypes();
        RegisterUIScene();
        if (!StartUp(harness)) {
            state.SkipWithError("start-up did not complete");
            return;
        }
        GameContext& game = Contexts::sharedInstance().game();
        engine::Random::InitState(static_cast<std::int32_t>(SESSION_SEED));
        SessionBot bot(SESSION_SEED);
        constexpr int FRAMES_PER_MINUTE = 60 * 30;
        std::vector<double> wall(SESSION_MINUTES, 0.0);
        std::vector<double> enemyFrames(SESSION_MINUTES, 0.0);
        for (int minute = 0; minute < SESSION_MINUTES; ++minute) {
            for (int f = 0; f < FRAMES_PER_MINUTE; ++f) {
                const auto start = std::chrono::steady_clock::now();
                bot.Act(SESSION_DT);
                harness.Step(SESSION_DT);
                wall[minute] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                enemyFrames[minute] += static_cast<double>(game.GetGroup(GameMatcher::Enemy()).count());
            }
            std::fprintf(stderr, "minute %2d: %8.1f ms wall, %7.1f enemies alive on average, %zu behaviours, %zu routines; %s\n",
                         minute + 1, wall[minute] * 1e3, enemyFrames[minute] / FRAMES_PER_MINUTE,
                         harness.engine().behaviourCount(), harness.engine().routineCount(), bot.ProgressText().c_str());
        }
        sdk::PlatformSdk::WaitForChecks();
        // Cost per enemy-frame; a minute without enemies has none.
        auto perEnemy = [&](int m) { return enemyFrames[m] > 0 ? wall[m] / enemyFrames[m] : 0.0; };
        state.counters["first_min_ms"] = wall.front() * 1e3;
        state.counters["last_min_ms"] = wall.back() * 1e3;
        state.counters["first_min_enemies"] = enemyFrames.front() / FRAMES_PER_MINUTE;
        state.counters["last_min_enemies"] = enemyFrames.back() / FRAMES_PER_MINUTE;
        state.counters["first_min_ns_per_enemy_frame"] = perEnemy(0) * 1e9;
        state.counters["last_min_ns_per_enemy_frame"] = perEnemy(SESSION_MINUTES - 1) * 1e9;
        state.counters["last_over_first"] = perEnemy(0) > 0 ? perEnemy(SESSION_MINUTES - 1) / perEnemy(0) : 0.0;
        state.counters["waves"] = bot.stats().wavesReached;
    }
}
BENCHMARK(BM_LongSession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
