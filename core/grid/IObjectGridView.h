#pragma once
// The geometry of a board: converts between grid cells and world positions.
#include <cstdint>

#include "platform/engine/Math.h"

namespace grid_detail {
// A world-derived coordinate as a cell index: beyond the int range saturated, not a number (a
// zero tile size, say) logged and taken as the lowest int, which lies off every grid.
int32_t ToCellCoordinate(double value);
}  // namespace grid_detail

class IObjectGridView {
public:
    virtual ~IObjectGridView() = default;
    // The cell at which an object of `size` cells whose centre is at `worldPosition` starts.
    virtual engine::Vector2Int GetGridPosition(engine::Vector2 worldPosition, engine::Vector2Int size) const = 0;
    // The world position of the centre of an object of `size` cells starting at `gridPosition`.
    virtual engine::Vector2 GetWorldPosition(engine::Vector2 gridPosition, engine::Vector2 size) const = 0;
    virtual engine::Vector2 GetBoardSize() const = 0;
    virtual engine::Vector2 GetTileSize() const = 0;
    virtual engine::Vector2 GetGridOrigin() const = 0;
    virtual engine::Vector2Int GetGridSize() const = 0;
};
