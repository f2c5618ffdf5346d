// Benchmarks of the 2D overlap query: 1,000 circle colliders (radius 0.5) spread over a 60 x 60
// field, queried with circles of radius 2 (an attack's reach) at fixed random points, against a
// plain loop over the same circles in arrays. Items are queries. A third case moves every
// collider before each query, so it carries the grid's refresh after a frame of movement; the
// fourth makes the same moves alone.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"

namespace {

constexpr int COLLIDERS = 1000;
constexpr float FIELD = 60.0f;
constexpr float COLLIDER_RADIUS = 0.5f;
constexpr float QUERY_RADIUS = 2.0f;
constexpr int POINTS = 1024;

struct Field {
    std::vector<float> x, y, r;
    std::vector<engine::Vector2> queries;
    std::vector<engine::SceneObject*> objects;
};

// One engine for the program, holding the colliders of the field.
Field& TheField() {
    static Field& f = *[] {
        engine::Log::SetEcho(false);
        static engine::Engine engine;
        auto* field = new Field();
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> coord(0.0f, FIELD);
        for (int i = 0; i < COLLIDERS; ++i) {
            const float x = coord(rng), y = coord(rng);
            auto* o = engine.CreateObject("c");
            o->transform().position({x, y, 0});
            o->AddBehaviour<engine::CircleCollider2D>()->radius(COLLIDER_RADIUS);
            field->x.push_back(x);
            field->y.push_back(y);
            field->r.push_back(COLLIDER_RADIUS);
            field->objects.push_back(o);
        }
        for (int i = 0; i < POINTS; ++i) field->queries.push_back({coord(rng), coord(rng)});
        return field;
    }();
    return f;
}

void BM_OverlapCircleGrid(benchmark::State& state) {
    Field& f = TheField();
    std::array<engine::Collider2D*, engine::Physics2D::DEFAULT_BUFFER_SIZE> buffer{};
    size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        found += engine::Physics2D::OverlapCircle(f.queries[i++ % POINTS], QUERY_RADIUS, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircleGrid);

// The baseline: every circle tested, the hits written in index order into the same kind of buffer.
void BM_OverlapCirclePlainLoop(benchmark::State& state) {
    Field& f = TheField();
    std::array<int, engine::Physics2D::DEFAULT_BUFFER_SIZE> buffer{};
    size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        const engine::Vector2 p = f.queries[i++ % POINTS];
        int n = 0;
        for (int k = 0; k < COLLIDERS && n < static_cast<int>(buffer.size()); ++k) {
            const float dx = f.x[k] - p.x, dy = f.y[k] - p.y, reach = f.r[k] + QUERY_RADIUS;
            if (dx * dx + dy * dy <= reach * reach) buffer[n++] = k;
        }
        found += n;
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCirclePlainLoop);

// Every collider moves a little (as a frame of enemies would), then one query refreshes the grid.
void BM_MoveAllThenOverlapCircle(benchmark::State& state) {
    Field& f = TheField();
    std::array<engine::Collider2D*, engine::Physics2D::DEFAULT_BUFFER_SIZE> buffer{};
    size_t i = 0;
    float step = 0.01f;
    for (auto _ : state) {
        for (auto* o : f.objects) o->transform().Translate({step, 0, 0});
        step = -step;
        benchmark::DoNotOptimize(engine::Physics2D::OverlapCircle(f.queries[i++ % POINTS], QUERY_RADIUS, buffer));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveAllThenOverlapCircle);

// The same moves without a query: what the case above spends beyond it is the grid's refresh.
void BM_MoveAll(benchmark::State& state) {
    Field& f = TheField();
    float step = 0.01f;
    for (auto _ : state) {
        for (auto* o : f.objects) o->transform().Translate({step, 0, 0});
        step = -step;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveAll);

}  // namespace
