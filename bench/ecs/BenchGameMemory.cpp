// Memory per Game entity without components: the heap bytes a fresh Game context holds after
// creating N entities (counted by this program's operator new and delete, as the allocator's
// usable sizes), divided by N. Its own program, so that the counting touches no timed benchmark.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "ecs/gen/GameApi.gen.h"

namespace {
std::size_t liveBytes = 0;
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    liveBytes += malloc_usable_size(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

void BM_GameEntityMemory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    double perEntity = 0;
    for (auto _ : state) {
        auto game = std::make_unique<GameContext>();
        const std::size_t before = liveBytes;
        for (std::size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(game->CreateEntity());
        perEntity = static_cast<double>(liveBytes - before) / static_cast<double>(n);
    }
    state.counters["bytes_per_entity"] = perEntity;
    state.counters["sizeof_GameEntity"] = static_cast<double>(sizeof(GameEntity));
}
BENCHMARK(BM_GameEntityMemory)->Arg(10'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
