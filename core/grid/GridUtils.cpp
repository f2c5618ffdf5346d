/*
 * Does stateless arithmetic on cell coordinates: moves an object's start cell onto a grid, lists
 * neighbours, tests bounds and turns floating-point coordinates into cell indices. Sums that could
 * leave the int range are made in 64 bits.
 */
#include "core/grid/GridUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/grid/IObjectGridView.h"
#include "core/logging/Dbg.h"

namespace {
int32_t ClampAxis(int32_t position, int32_t objSize, int32_t gridSize) {
    // The overshoot is measured from the unclamped position; 64-bit so that no sum overflows.
    const int64_t overshoot = std::max<int64_t>(0, int64_t{position} + objSize - gridSize);
    // On a grid of 10, an object of 3 at 8 overshoots by 1 and moves to 7; at -2 it overshoots by
    // 0 and moves to 0.
    return static_cast<int32_t>(std::max<int64_t>(position, 0) - overshoot);
}
}  // namespace

engine::Vector2Int GridUtils::ClampGridPosition(engine::Vector2Int position, engine::Vector2Int objSize,
                                                engine::Vector2Int gridSize) {
    return {ClampAxis(position.x, objSize.x, gridSize.x), ClampAxis(position.y, objSize.y, gridSize.y)};
}

std::vector<engine::Vector2Int> GridUtils::GetAdjacentPositions(engine::Vector2Int gridSize, engine::Vector2Int cell,
                                                                bool diagonal) {
    std::vector<engine::Vector2Int> result;
    // 64-bit steps so that a cell at the end of the int range does not overflow.
    for (int64_t x = int64_t{cell.x} - 1; x <= int64_t{cell.x} + 1; ++x) {
        for (int64_t y = int64_t{cell.y} - 1; y <= int64_t{cell.y} + 1; ++y) {
            if (x == cell.x && y == cell.y) continue;
            // A cell that differs on both axes is a corner. For {0, 0} on a 3 x 3 grid this leaves
            // {0, 1} and {1, 0}.
            if (!diagonal && x != cell.x && y != cell.y) continue;
            if (x >= 0 && x < gridSize.x && y >= 0 && y < gridSize.y)
                result.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
        }
    }
    return result;
}

bool GridUtils::IsInBounds(engine::Vector2Int bounds, engine::Vector2Int vector) {
    // The upper bound is exclusive, so a bound of 0 contains no cell.
    return vector.x >= 0 && vector.x < bounds.x && vector.y >= 0 && vector.y < bounds.y;
}

int32_t grid_detail::ToCellCoordinate(double value) {
    constexpr double LOWEST = std::numeric_limits<int32_t>::min();
    constexpr double HIGHEST = std::numeric_limits<int32_t>::max();
    // Tested before the clamp, which would pass a NaN through to an undefined cast.
    if (std::isnan(value)) {
        Dbg::LogError<IObjectGridView>("A world position gave no cell (not a number)");
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(std::clamp(value, LOWEST, HIGHEST));
}
