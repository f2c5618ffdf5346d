// Benchmarks on the generated Game context (GameEntity and components of its catalogue), each
// beside a plain baseline measured in the same run: a std::vector loop over the same records,
// a plain allocation loop, a plain changed-list loop. Items are entities; ns per entity is
// 1e9 / items_per_second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ecs/gen/GameApi.gen.h"

namespace {

using L = GameComponentsLookup;

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond); }
void LoopSizes(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({{10'000, 1'000'000}, {1, 2, 3}})->ArgNames({"n", "components"})->Unit(benchmark::kMicrosecond);
}
void PerEntity(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// --- Create two components and destroy, one group watching ------------------------------------

void BM_GameCreateDestroy(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    GameContext game;
    game.GetGroup(GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::Enemy()));
    std::vector<GameEntity*> made(n);
    auto churn = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            GameEntity* e = game.CreateEntity();
            e->AddPosition(Vector3(1, 2, 3));
            e->AddEnemy(false, Vector2(1, 0));
            made[i] = e;
        }
        for (GameEntity* e : made) e->Destroy();
    };
    churn();  // steady state: entity objects and component instances come from the pools
    for (auto _ : state) churn();
    PerEntity(state);
}
BENCHMARK(BM_GameCreateDestroy)->Apply(Sizes);

// The baseline: an entity-sized object and two component records allocated, filled and freed.
void BM_PlainGameAllocateFree(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    struct Object {
        char bytes[sizeof(GameEntity)];
    };
    struct Made {
        Object* object;
        PositionComponent* position;
        EnemyComponent* enemy;
    };
    std::vector<Made> made(n);
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            auto* o = new Object;
            benchmark::DoNotOptimize(o);
            auto* p = new PositionComponent;
            p->value = Vector3(1, 2, 3);
            auto* en = new EnemyComponent;
            en->direction = Vector2(1, 0);
            made[i] = {o, p, en};
        }
        for (const Made& m : made) {
            delete m.object;
            delete m.position;
            delete m.enemy;
        }
        benchmark::ClobberMemory();
    }
    PerEntity(state);
}
BENCHMARK(BM_PlainGameAllocateFree)->Apply(Sizes);

// --- Replace seen by a collector ----------------------------------------------------------------

void BM_GameReplaceWithCollector(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    GameContext game;
    auto collector = game.CreateCollector(GameMatcher::Position(), ecs::GroupEvent::Added);
    std::vector<GameEntity*> es;
    for (std::size_t i = 0; i < n; ++i) {
        es.push_back(game.CreateEntity());
        es.back()->AddPosition(Vector3());
    }
    collector->ClearCollectedEntities();
    float f = 0;
    for (auto _ : state) {
        f += 1;
        for (GameEntity* e : es) e->ReplacePosition(Vector3(f, f, f));
        collector->ClearCollectedEntities();
    }
    PerEntity(state);
}
BENCHMARK(BM_GameReplaceWithCollector)->Apply(Sizes);

// The baseline: the value written into a plain record and the record noted in a changed list,
// which is then cleared.
void BM_PlainGameReplaceChangedList(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<PositionComponent> rows(n);
    std::vector<PositionComponent*> changed;
    float f = 0;
    for (auto _ : state) {
        f += 1;
        for (PositionComponent& r : rows) {
            r.value = Vector3(f, f, f);
            changed.push_back(&r);
        }
        benchmark::DoNotOptimize(changed.data());
        changed.clear();
    }
    PerEntity(state);
}
BENCHMARK(BM_PlainGameReplaceChangedList)->Apply(Sizes);

// --- Group loops ---------------------------------------------------------------------------------

// Entities holding position, enemy and health, each entity's instances made one after the other
// (as a spawner does), like the rows of the plain loop.
struct LoopWorld {
    GameContext game;
    explicit LoopWorld(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            GameEntity* e = game.CreateEntity();
            e->AddPosition(Vector3(static_cast<float>(i), 0, 0));
            e->AddEnemy(false, Vector2(1, 0.5f));
            e->AddHealth(2);
        }
    }
    ecs::Group<GameEntity>& GroupOf(int components) {
        if (components == 1) return game.GetGroup(GameMatcher::Position());
        if (components == 2) return game.GetGroup(GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::Enemy()));
        return game.GetGroup(GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::Enemy(), GameMatcher::Health()));
    }
};

// The group's entities in a range-for, each component through the entity's accessor.
void BM_GameGroupLoopAccessors(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int components = static_cast<int>(state.range(1));
    LoopWorld world(n);
    auto& group = world.GroupOf(components);
    float sum = 0;
    for (auto _ : state) {
        if (components == 1) {
            for (GameEntity* e : group) sum += e->position().value.x;
        } else if (components == 2) {
            for (GameEntity* e : group) {
                Vector3& p = e->position().value;
                const Vector2& d = e->enemy().direction;
                p.x += d.x;
                p.y += d.y;
            }
        } else {
            for (GameEntity* e : group) {
                Vector3& p = e->position().value;
                const Vector2& d = e->enemy().direction;
                const auto h = static_cast<float>(e->health().health);
                p.x += d.x * h;
                p.y += d.y * h;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    PerEntity(state);
}
BENCHMARK(BM_GameGroupLoopAccessors)->Apply(LoopSizes);

// The group's own loop: the instances handed over with the member, no lookup through the entity.
void BM_GameGroupEach(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int components = static_cast<int>(state.range(1));
    LoopWorld world(n);
    auto& group = world.GroupOf(components);
    float sum = 0;
    for (auto _ : state) {
        if (components == 1) {
            group.Each<PositionComponent>([&](const PositionComponent& p) { sum += p.value.x; });
        } else if (components == 2) {
            group.Each<PositionComponent, EnemyComponent>([](PositionComponent& p, const EnemyComponent& e) {
                p.value.x += e.direction.x;
                p.value.y += e.direction.y;
            });
        } else {
            group.Each<PositionComponent, EnemyComponent, HealthComponent>(
                [](PositionComponent& p, const EnemyComponent& e, const HealthComponent& health) {
                    const auto h = static_cast<float>(health.health);
                    p.value.x += e.direction.x * h;
                    p.value.y += e.direction.y * h;
                });
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    PerEntity(state);
}
BENCHMARK(BM_GameGroupEach)->Apply(LoopSizes);

// The same loop in the form that also passes the entity.
void BM_GameGroupEachWithEntity(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    LoopWorld world(n);
    auto& group = world.GroupOf(2);
    for (auto _ : state) {
        group.Each<PositionComponent, EnemyComponent>([](GameEntity&, PositionComponent& p, const EnemyComponent& e) {
            p.value.x += e.direction.x;
            p.value.y += e.direction.y;
        });
        benchmark::ClobberMemory();
    }
    PerEntity(state);
}
BENCHMARK(BM_GameGroupEachWithEntity)->Apply(Sizes);

// The baseline: the same fields and arithmetic in a plain std::vector of rows that hold nothing
// else: the position (3 floats), the enemy's direction (2 floats) and the health (a double), 28
// bytes a row, without the component classes' own members.
struct [[gnu::packed]] PlainRow {
    double health;
    float px, py, pz;
    float dx, dy;
};
static_assert(sizeof(PlainRow) == 28);

void BM_PlainGameRecordLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int components = static_cast<int>(state.range(1));
    std::vector<PlainRow> rows(n);
    for (std::size_t i = 0; i < n; ++i) rows[i] = {2.0, static_cast<float>(i), 0, 0, 1, 0.5f};
    float sum = 0;
    for (auto _ : state) {
        if (components == 1) {
            for (const PlainRow& r : rows) sum += r.px;
        } else if (components == 2) {
            for (PlainRow& r : rows) {
                r.px += r.dx;
                r.py += r.dy;
            }
        } else {
            for (PlainRow& r : rows) {
                const auto h = static_cast<float>(r.health);
                r.px += r.dx * h;
                r.py += r.dy * h;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    PerEntity(state);
}
BENCHMARK(BM_PlainGameRecordLoop)->Apply(LoopSizes);

}  // namespace
