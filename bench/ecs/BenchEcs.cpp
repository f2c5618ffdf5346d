// Benchmarks of the entity-component framework: entity churn, component changes, group
// iteration against a plain vector loop over the same values, and a replace seen by a collector.
// Every benchmark reports items (entities) per second; ns per entity is 1e9 / items_per_second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/ecs/Ecs.h"

namespace {

struct PositionComponent : ecs::IComponent {
    float x = 0, y = 0;
};
struct VelocityComponent : ecs::IComponent {
    float x = 0, y = 0;
};
struct MassComponent : ecs::IComponent {
    float value = 1;
};
struct HealthComponent : ecs::IComponent {
    double value = 0;
};

constexpr int HEALTH = 0, MASS = 1, POSITION = 2, VELOCITY = 3, TOTAL = 4;

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"Health", "Mass", "Position", "Velocity"};
    return names;
}
const std::vector<const ecs::ComponentType*>& Types() {
    static const ecs::ComponentTypeOf<HealthComponent> health("HealthComponent");
    static const ecs::ComponentTypeOf<MassComponent> mass("MassComponent");
    static const ecs::ComponentTypeOf<PositionComponent> position("PositionComponent");
    static const ecs::ComponentTypeOf<VelocityComponent> velocity("VelocityComponent");
    static const std::vector<const ecs::ComponentType*> types{&health, &mass, &position, &velocity};
    return types;
}

// Accessors as the generated entity classes write them: a constant index and the index's own
// class, so the class check is left out; the checked forms are there to measure what it costs.
class BenchEntity : public ecs::Entity {
public:
    PositionComponent* position() const { return GetComponentUnchecked<PositionComponent>(POSITION); }
    VelocityComponent* velocity() const { return GetComponentUnchecked<VelocityComponent>(VELOCITY); }
    MassComponent* mass() const { return GetComponentUnchecked<MassComponent>(MASS); }
    PositionComponent* checkedPosition() const { return GetComponent<PositionComponent>(POSITION); }
    VelocityComponent* checkedVelocity() const { return GetComponent<VelocityComponent>(VELOCITY); }
    MassComponent* checkedMass() const { return GetComponent<MassComponent>(MASS); }
    void AddPosition(float x, float y) {
        auto* c = CreateComponent<PositionComponent>(POSITION);
        c->x = x;
        c->y = y;
        AddComponent(POSITION, c);
    }
    void ReplacePosition(float x, float y) {
        auto* c = CreateComponent<PositionComponent>(POSITION);
        c->x = x;
        c->y = y;
        ReplaceComponent(POSITION, c);
    }
    void AddVelocity(float x, float y) {
        auto* c = CreateComponent<VelocityComponent>(VELOCITY);
        c->x = x;
        c->y = y;
        AddComponent(VELOCITY, c);
    }
    void AddMass(float v) {
        auto* c = CreateComponent<MassComponent>(MASS);
        c->value = v;
        AddComponent(MASS, c);
    }
    void AddHealth(double v) {
        auto* c = CreateComponent<HealthComponent>(HEALTH);
        c->value = v;
        AddComponent(HEALTH, c);
    }
    void ReplaceHealth(double v) {
        auto* c = CreateComponent<HealthComponent>(HEALTH);
        c->value = v;
        ReplaceComponent(HEALTH, c);
    }
    void RemoveHealth() { RemoveComponent(HEALTH); }
};

using BenchMatcher = ecs::Matcher<BenchEntity>;

const BenchMatcher& M(int index) {
    static std::vector<std::unique_ptr<BenchMatcher>> cache(TOTAL);
    auto& slot = cache[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = std::make_unique<BenchMatcher>(ecs::AllOf<BenchEntity>({index}));
        slot->componentNames(&Names());
    }
    return *slot;
}

std::unique_ptr<ecs::Context<BenchEntity>> MakeContext() {
    return std::make_unique<ecs::Context<BenchEntity>>(TOTAL, 0, ecs::ContextInfo("Bench", Names(), Types()),
                                                       ecs::OwnerTrackingRefCounterFactory(),
                                                       [] { return std::make_unique<BenchEntity>(); });
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond); }

// Create N entities with two components, then destroy them (a system's group watches both).
void BM_CreateDestroyTwoComponents(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto ctx = MakeContext();
    ctx->GetGroup(ecs::AllOf(M(POSITION), M(VELOCITY)));
    std::vector<BenchEntity*> made(n);
    auto churn = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            BenchEntity* e = ctx->CreateEntity();
            e->AddPosition(1, 2);
            e->AddVelocity(3, 4);
            made[i] = e;
        }
        for (BenchEntity* e : made) e->Destroy();
    };
    churn();  // steady state: entity objects and component instances come from the pools
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            BenchEntity* e = ctx->CreateEntity();
            e->AddPosition(1, 2);
            e->AddVelocity(3, 4);
            made[i] = e;
        }
        for (BenchEntity* e : made) e->Destroy();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_CreateDestroyTwoComponents)->Apply(Sizes);

// Add, replace and remove one component on each of N entities (a group watches it).
void BM_AddReplaceRemove(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto ctx = MakeContext();
    ctx->GetGroup(M(HEALTH));
    std::vector<BenchEntity*> es;
    for (std::size_t i = 0; i < n; ++i) {
        es.push_back(ctx->CreateEntity());
        es.back()->AddPosition(0, 0);
    }
    for (BenchEntity* e : es) e->AddHealth(1);  // fill the pool once
    for (BenchEntity* e : es) e->RemoveHealth();
    for (auto _ : state) {
        for (BenchEntity* e : es) e->AddHealth(1);
        for (BenchEntity* e : es) e->ReplaceHealth(2);
        for (BenchEntity* e : es) e->RemoveHealth();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AddReplaceRemove)->Apply(Sizes);

// Entities holding position, velocity and mass, each entity's three instances made one after
// the other (as a spawner does), like the rows of the plain loop below.
struct IterationWorld {
    std::unique_ptr<ecs::Context<BenchEntity>> ctx = MakeContext();
    explicit IterationWorld(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            BenchEntity* e = ctx->CreateEntity();
            e->AddPosition(static_cast<float>(i), 0);
            e->AddVelocity(1, 0.5f);
            e->AddMass(2);
        }
    }
};

// The group loop over 1, 2 or 3 components; `Checked` reads them through the class-checked
// typed access instead of the generated accessors' form.
template <bool Checked>
void IterateGroup(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int components = static_cast<int>(state.range(1));
    IterationWorld world(n);
    auto& group = components == 1   ? world.ctx->GetGroup(M(POSITION))
                  : components == 2 ? world.ctx->GetGroup(ecs::AllOf(M(POSITION), M(VELOCITY)))
                                    : world.ctx->GetGroup(ecs::AllOf(M(POSITION), M(VELOCITY), M(MASS)));
    auto position = [](const BenchEntity* e) { return Checked ? e->checkedPosition() : e->position(); };
    auto velocity = [](const BenchEntity* e) { return Checked ? e->checkedVelocity() : e->velocity(); };
    auto mass = [](const BenchEntity* e) { return Checked ? e->checkedMass() : e->mass(); };
    float sum = 0;
    for (auto _ : state) {
        if (components == 1) {
            for (BenchEntity* e : group) sum += position(e)->x;
        } else if (components == 2) {
            for (BenchEntity* e : group) {
                PositionComponent* p = position(e);
                const VelocityComponent* v = velocity(e);
                p->x += v->x;
                p->y += v->y;
            }
        } else {
            for (BenchEntity* e : group) {
                PositionComponent* p = position(e);
                const VelocityComponent* v = velocity(e);
                const float m = mass(e)->value;
                p->x += v->x * m;
                p->y += v->y * m;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_IterateGroup(benchmark::State& state) { IterateGroup<false>(state); }
void BM_IterateGroupChecked(benchmark::State& state) { IterateGroup<true>(state); }
BENCHMARK(BM_IterateGroup)
    ->ArgsProduct({{10'000, 1'000'000}, {1, 2, 3}})
    ->ArgNames({"n", "components"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IterateGroupChecked)
    ->ArgsProduct({{10'000, 1'000'000}, {1, 2, 3}})
    ->ArgNames({"n", "components"})
    ->Unit(benchmark::kMicrosecond);

// The baseline: the same values and arithmetic in a plain std::vector of rows of just those
// fields (position, velocity, mass: 20 bytes), not of the component classes.
void BM_PlainVectorLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const int components = static_cast<int>(state.range(1));
    struct Row {
        float px, py;
        float vx, vy;
        float mass;
    };
    std::vector<Row> rows(n);
    for (std::size_t i = 0; i < n; ++i) rows[i] = {static_cast<float>(i), 0, 1, 0.5f, 2};
    float sum = 0;
    for (auto _ : state) {
        if (components == 1) {
            for (const Row& r : rows) sum += r.px;
        } else if (components == 2) {
            for (Row& r : rows) {
                r.px += r.vx;
                r.py += r.vy;
            }
        } else {
            for (Row& r : rows) {
                const float m = r.mass;
                r.px += r.vx * m;
                r.py += r.vy * m;
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PlainVectorLoop)
    ->ArgsProduct({{10'000, 1'000'000}, {1, 2, 3}})
    ->ArgNames({"n", "components"})
    ->Unit(benchmark::kMicrosecond);

// Replace a component on each of N entities with a collector gathering the additions, then
// clear the collector (what a reactive system does every frame).
void BM_ReplaceWithCollector(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    auto ctx = MakeContext();
    auto collector = ctx->CreateCollector(M(POSITION), ecs::GroupEvent::Added);
    std::vector<BenchEntity*> es;
    for (std::size_t i = 0; i < n; ++i) {
        es.push_back(ctx->CreateEntity());
        es.back()->AddPosition(0, 0);
    }
    collector->ClearCollectedEntities();
    float f = 0;
    for (auto _ : state) {
        f += 1;
        for (BenchEntity* e : es) e->ReplacePosition(f, f);
        collector->ClearCollectedEntities();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ReplaceWithCollector)->Apply(Sizes);

}  // namespace
