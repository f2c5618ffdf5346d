#pragma once
// Flat-topped hexagons in axial coordinates, (q, r) as grid (x, y); `tileSize` is the outer
// radius. Only one-cell objects are supported when going from the world to a cell.
#include "core/grid/IObjectGridView.h"

class HexagonalGridView : public IObjectGridView {
public:
    HexagonalGridView(engine::Vector2 origin, engine::Vector2Int gridSize, float tileSize, engine::Vector2 spacing);

    engine::Vector2Int GetGridPosition(engine::Vector2 worldPosition, engine::Vector2Int size) const override;
    engine::Vector2 GetWorldPosition(engine::Vector2 gridPosition, engine::Vector2 size) const override;
    // The cell counts as floats.
    engine::Vector2 GetBoardSize() const override;
    // Always (1, 1).
    engine::Vector2 GetTileSize() const override { return {1.0f, 1.0f}; }
    engine::Vector2 GetGridOrigin() const override { return origin; }
    engine::Vector2Int GetGridSize() const override { return gridSize; }

    engine::Vector2 origin;
    float tileSize;
    engine::Vector2Int gridSize;
    engine::Vector2 spacing;  // kept with the board, used by no computation
};
