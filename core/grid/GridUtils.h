#pragma once
// Clamping, neighbour and bounds tests on rectangular grids.
#include <vector>

#include "platform/engine/Math.h"

class GridUtils {
public:
    // The position moved so that an object of `objSize` cells lies on the grid.
    static engine::Vector2Int ClampGridPosition(engine::Vector2Int position, engine::Vector2Int objSize,
                                                engine::Vector2Int gridSize);
    // The cells around `cell` on the grid, x-major then y; the four edge neighbours unless
    // `diagonal`, which adds the corners.
    static std::vector<engine::Vector2Int> GetAdjacentPositions(engine::Vector2Int gridSize, engine::Vector2Int cell,
                                                                bool diagonal);
    static bool IsInBounds(engine::Vector2Int bounds, engine::Vector2Int vector);
};
