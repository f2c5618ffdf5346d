// Benchmarks of pooled views: 10k copies of a shipped character template taken from the scene
// object pool and given back, and 10k entities given their views and giving them back through
// the view service, against the same objects copied from the template and destroyed each time
// (the engine's allocation path) and a plain heap allocation of as many small objects. Items are
// views; each iteration takes and returns every one of them once.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/views/ViewBehaviours.h"
#include "core/gameservices/GameServiceBehaviours.h"
#include "core/gameservices/ViewServiceWithPool.h"
#include "core/pools/SceneObjectPool.h"
#include "ecs/events/Contexts.h"
#include "ecs/gen/GameApi.gen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

namespace {

constexpr const char* TEMPLATE = "Prefabs/Characters/GreenBlob";

// One engine for the program, with the behaviour types of the templates registered.
engine::Engine& TheEngine() {
    static engine::Engine& e = *[] {
        engine::Log::SetEcho(false);
        RegisterGameServiceBehaviours();
        RegisterViewBehaviours();
        return new engine::Engine();
    }();
    return e;
}

SceneObjectPool::Resource Template() {
    TheEngine();
    static const SceneObjectPool::Resource t = engine::Template::Load(TEMPLATE);
    if (!t) throw std::runtime_error("the shipped character template is missing");
    return t;
}

void BM_SceneObjectPoolGetAndReturn(benchmark::State& state) {
    const auto tpl = Template();
    const auto n = static_cast<size_t>(state.range(0));
    SceneObjectPool& pool = SceneObjectPool::Instance();
    std::vector<engine::SceneObject*> taken(n);
    for (size_t i = 0; i < n; ++i) taken[i] = pool.GetSceneObject(tpl);  // warm
    for (auto* o : taken) pool.PoolSceneObject(o);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) taken[i] = pool.GetSceneObject(tpl);
        for (auto* o : taken) pool.PoolSceneObject(o);
        benchmark::DoNotOptimize(taken.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_SceneObjectPoolGetAndReturn)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ViewServiceAddAndReturnView(benchmark::State& state) {
    Template();
    const auto n = static_cast<size_t>(state.range(0));
    GameContext& game = Contexts::sharedInstance().game();
    ViewServiceWithPool service;
    service.OnInit();
    std::vector<GameEntity*> entities(n);
    for (auto& e : entities) {
        e = game.CreateEntity();
        e->AddPrefab(TEMPLATE);
    }
    for (auto* e : entities) service.AddView(*e, game);  // warm
    for (auto* e : entities) service.ReturnView(*e);
    for (auto _ : state) {
        for (auto* e : entities) service.AddView(*e, game);
        for (auto* e : entities) service.ReturnView(*e);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
    for (auto* e : entities) e->Destroy();
}
BENCHMARK(BM_ViewServiceAddAndReturnView)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BaselineInstantiateAndDestroy(benchmark::State& state) {
    const auto tpl = Template();
    engine::Engine& e = TheEngine();
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<engine::SceneObject*> made(n);
    // A scene of its own, so that the pooled copies of the other runs do not lengthen its root list.
    engine::Scene& previous = e.activeScene();
    engine::Scene& scene = e.CreateScene("Baseline");
    e.SetActiveScene(scene);
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            made[i] = tpl->Instantiate();
            made[i]->SetActive(true);
        }
        for (auto* o : made) engine::Destroy(o);
        e.Step(0.0f);  // destruction takes effect at the end of the frame
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
    e.SetActiveScene(previous);
    e.UnloadScene(scene);
    e.Step(0.0f);
}
BENCHMARK(BM_BaselineInstantiateAndDestroy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What a view holds at the least: a name, a placement and one component.
struct PlainView {
    std::string name;
    float position[3] = {};
    float rotation[3] = {};
    float scale[3] = {1, 1, 1};
    std::unique_ptr<int> component;
};

void BM_BaselinePlainAllocation(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<PlainView>> made(n);
    for (auto _ : state) {
        for (auto& v : made) {
            v = std::make_unique<PlainView>();
            v->name = "GreenBlob (a view of a character)";  // longer than the small-string buffer
            v->component = std::make_unique<int>(1);
        }
        benchmark::DoNotOptimize(made.data());
        for (auto& v : made) v.reset();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_BaselinePlainAllocation)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
