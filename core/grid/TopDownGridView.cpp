/*
 * Converts between grid cells and world positions with two formulas that must stay inverses of
 * each other, both measured from the half-board offset that GetBoardSize supplies.
 */
#include "core/grid/TopDownGridView.h"

#include <cmath>

TopDownGridView::TopDownGridView(engine::Vector2 viewOrigin, engine::Vector2Int viewGridSize, engine::Vector2 viewTileSize,
                                 engine::Vector2 viewSpacing)
    : origin(viewOrigin), gridSize(viewGridSize), tileSize(viewTileSize), spacing(viewSpacing) {}

engine::Vector2 TopDownGridView::GetBoardSize() const {
    return {(tileSize.x + spacing.x) * static_cast<float>(gridSize.x) - spacing.x,
            (tileSize.y + spacing.y) * static_cast<float>(gridSize.y) - spacing.y};
}

engine::Vector2 TopDownGridView::GetWorldPosition(engine::Vector2 gridPosition, engine::Vector2 size) const {
    const engine::Vector2 board = GetBoardSize();
    const engine::Vector2 step = tileSize + spacing;
    // 2 * cell + size - 1 is the middle of the object's span in half steps: a 2-wide object at
    // cell 3 gives 7, midway between cells 3 and 4.
    const float localX = tileSize.x / 2 + (2 * gridPosition.x + size.x - 1) * step.x / 2 - board.x / 2;
    const float localY = tileSize.y / 2 + (2 * gridPosition.y + size.y - 1) * step.y / 2 - board.y / 2;
    return {localX + origin.x, localY - origin.y};
}

engine::Vector2Int TopDownGridView::GetGridPosition(engine::Vector2 worldPosition, engine::Vector2Int size) const {
    const engine::Vector2 board = GetBoardSize();
    const engine::Vector2 step = tileSize + spacing;
    const float x = (worldPosition.x - origin.x - static_cast<float>(size.x - 1) * step.x / 2 + board.x / 2) / step.x;
    const float y = (worldPosition.y + origin.y - static_cast<float>(size.y - 1) * step.y / 2 + board.y / 2) / step.y;
    // Half a tile is still left in x and y, so a centre falls inside its cell. Floor keeps points
    // just below the board at -1, where a plain cast would give 0.
    return {grid_detail::ToCellCoordinate(std::floor(x)), grid_detail::ToCellCoordinate(std::floor(y))};
}
