/*
 * Maps axial cells to world positions and back, relative to the origin and scaled by the tile
 * size. The two directions use inverse factors, and the way back ends with rounding to a whole
 * cell.
 */
#include "core/grid/HexagonalGridView.h"

#include "core/grid/HexagonalGridHelper.h"
#include "core/logging/Dbg.h"

HexagonalGridView::HexagonalGridView(engine::Vector2 viewOrigin, engine::Vector2Int viewGridSize, float viewTileSize,
                                     engine::Vector2 viewSpacing)
    : origin(viewOrigin), tileSize(viewTileSize), gridSize(viewGridSize), spacing(viewSpacing) {}

engine::Vector2 HexagonalGridView::GetBoardSize() const {
    return {static_cast<float>(gridSize.x), static_cast<float>(gridSize.y)};
}

engine::Vector2 HexagonalGridView::GetWorldPosition(engine::Vector2 gridPosition, engine::Vector2 size) const {
    const engine::Vector2 centre{(2 * gridPosition.x + size.x - 1) / 2, (2 * gridPosition.y + size.y - 1) / 2};
    // With size 1 x 1 the centre equals gridPosition, so the turn changes nothing; only larger
    // objects are affected.
    const engine::Vector2 axial = HexagonalGridHelper::Rotate60Axial(centre, gridPosition);
    return {origin.x + tileSize * 1.5f * axial.x, origin.y + tileSize * (0.8660254f * axial.x + 1.7320508f * axial.y)};
}

engine::Vector2Int HexagonalGridView::GetGridPosition(engine::Vector2 worldPosition, engine::Vector2Int size) const {
    // Only logs: the calculation goes on and treats the object as one cell.
    if (size.x > 1 || size.y > 1)
        Dbg::LogError<HexagonalGridView>("Different objects sizes are not implemented in hexagonal grid view!");
    const float dx = worldPosition.x - origin.x;
    const float dy = worldPosition.y - origin.y;
    // With tile size 1 and origin 0, cell (1, 0) lies at about (1.5, 0.866), which gives q = 1 and
    // r = 0 here.
    const float q = dx * 0.6666667f / tileSize;
    const float r = (dy * 0.57735026f + dx * -0.33333334f) / tileSize;
    const engine::Vector2 rounded = HexagonalGridHelper::HexRound({q, r});
    return {grid_detail::ToCellCoordinate(rounded.x), grid_detail::ToCellCoordinate(rounded.y)};
}
