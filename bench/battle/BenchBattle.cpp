// One frame of the game's root list with 100, 1,000 and 10,000 live enemies on a ring around the
// hero, after the real start-up over the shipped data, at a fixed frame time of 1/60 s. The hero
// and the enemies are given health enough that nobody dies, so every frame sees the same crowd.
// The baseline, in the same run, is a plain loop over arrays doing the same arithmetic per enemy:
// a step towards the hero, the distance to it against the attack reach, and the hero's overlap
// test against every enemy. Items are enemies, so the per-enemy cost reads off items per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "battle/level/LevelExtensions.h"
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

constexpr float DT = 1.0f / 60.0f;
constexpr double IMMORTAL = 1e12;
constexpr float RING = 3.0f;  // enemies stand between the hero and this distance

// A started game with `enemies` enemies around its hero.
struct Battle {
    // `coins` raid coins and `pickups` gold pickups lie on the field too, the pickups beyond the
    // hero's reach so that they stay where they are.
    explicit Battle(int enemies, int coins = 0, int pickups = 0) {
        {
            DatabaseService database(harness.dataPath().string());
            database.OnInit();
            CorePersistenceService core(database);
            core.OnInit();
            core.Set("is_accepted", true);
            core.Save(true);
            database.OnDestroy();
        }
        RegisterBehaviourTypes();
        engine::SceneManager::RegisterScene("UI", [] {});
        Init* init = CreateFirstScene(harness.engine()).init;
        for (int i = 0; i < 600 && init->machine()->isRunning(); ++i) harness.Step(DT);
        // The first wave comes in; then the crowd replaces it.
        harness.StepFrames(120, DT);
        GameContext& game = Contexts::sharedInstance().game();
        GameEntity* hero = nullptr;
        for (GameEntity* entity : game.GetEntities()) {
            if (entity->hasHero()) hero = entity;
            if (entity->hasEnemy()) entity->Destroy();
        }
        if (hero == nullptr) return;
        hero->ReplaceHealth(IMMORTAL);
        const Vector3 at = hero->position().value;
        for (int i = 0; i < enemies; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(enemies);
            const float r = RING * std::sqrt(static_cast<float>(i % 97 + 1) / 97.0f);
            LevelExtensions::GenerateEnemy({at.x + r * std::cos(angle), at.y + r * std::sin(angle), at.z}, "GreenBlob",
                                           IMMORTAL, 1.0);
        }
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

void BM_RootListFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle battle(enemies);
    if (!battle.ready || battle.live != enemies) {
        state.SkipWithError("the battle did not start with its crowd");
        return;
    }
    for (auto _ : state) battle.harness.Step(DT);
    state.SetItemsProcessed(state.iterations() * enemies);
    state.counters["live"] = battle.live;
}
BENCHMARK(BM_RootListFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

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
    std::vector<float> x(n), y(n), r(n, 0.5f);
    for (int i = 0; i < n; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float d = RING * std::sqrt(static_cast<float>(i % 97 + 1) / 97.0f);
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
BENCHMARK(BM_PlainLoopFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
