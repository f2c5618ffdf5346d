// The object grid on a 100x100 board against a plain 2D array of the same cells, in the same run.
// Each iteration touches every cell once; items are cells, so ns per operation is
// 1e9 / items_per_second. No listener is registered, so the grid's cost is its checks and layout.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/grid/ObjectGrid.h"

namespace {

constexpr int SIDE = 100;

struct Piece {
    int value = 1;
};

// Set one cell, read it back, empty it: TrySet, Get and Remove of one-cell objects.
void BM_ObjectGridSetGetRemove(benchmark::State& state) {
    ObjectGrid<Piece*> grid(1, {SIDE, SIDE}, nullptr);
    Piece piece;
    long sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                const engine::Vector2Int cell{x, y};
                grid.TrySet(0, cell, {1, 1}, &piece);
                sum += grid.Get(0, cell)->value;
                grid.Remove(0, cell, {1, 1});
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
BENCHMARK(BM_ObjectGridSetGetRemove);

// The same work on a plain array: bounds and emptiness checks, store, read, clear.
void BM_PlainArraySetGetRemove(benchmark::State& state) {
    std::vector<std::vector<Piece*>> cells(SIDE, std::vector<Piece*>(SIDE, nullptr));
    Piece piece;
    long sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) {
                benchmark::DoNotOptimize(cells);
                if (x >= 0 && x < SIDE && y >= 0 && y < SIDE && cells[y][x] == nullptr) cells[y][x] = &piece;
                sum += cells[y][x]->value;
                cells[y][x] = nullptr;
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
BENCHMARK(BM_PlainArraySetGetRemove);

// Reading every cell of a full board.
void BM_ObjectGridGet(benchmark::State& state) {
    ObjectGrid<Piece*> grid(1, {SIDE, SIDE}, nullptr);
    Piece piece;
    grid.TrySet(0, {0, 0}, {SIDE, SIDE}, &piece);
    long sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) sum += grid.Get(0, {x, y})->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
BENCHMARK(BM_ObjectGridGet);

void BM_PlainArrayGet(benchmark::State& state) {
    Piece piece;
    std::vector<std::vector<Piece*>> cells(SIDE, std::vector<Piece*>(SIDE, &piece));
    long sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cells);
        for (int y = 0; y < SIDE; ++y)
            for (int x = 0; x < SIDE; ++x) sum += cells[y][x]->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}
BENCHMARK(BM_PlainArrayGet);

}  // namespace
