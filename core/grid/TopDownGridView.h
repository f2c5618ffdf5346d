#pragma once
// Rectangular cells with spacing, the board centred on its origin. The world y of a cell is taken
// with the origin's y subtracted (and added back on the way to a cell).
#include "core/grid/IObjectGridView.h"

class TopDownGridView : public IObjectGridView {
public:
    TopDownGridView(engine::Vector2 origin, engine::Vector2Int gridSize, engine::Vector2 tileSize,
                    engine::Vector2 spacing);

    engine::Vector2Int GetGridPosition(engine::Vector2 worldPosition, engine::Vector2Int size) const override;
    engine::Vector2 GetWorldPosition(engine::Vector2 gridPosition, engine::Vector2 size) const override;
    // (tile + spacing) x cells - spacing, per axis.
    engine::Vector2 GetBoardSize() const override;
    engine::Vector2 GetTileSize() const override { return tileSize; }
    engine::Vector2 GetGridOrigin() const override { return origin; }
    engine::Vector2Int GetGridSize() const override { return gridSize; }

    engine::Vector2 origin;
    engine::Vector2Int gridSize;
    engine::Vector2 tileSize;
    engine::Vector2 spacing;  // the gap between neighbouring tiles
};
