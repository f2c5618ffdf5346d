/*
 * Layout gathers the active children, derives the rows from their count and writes each position
 * as an offset from the grid's centre.
 */
#include "screens/widgets/GridLayout.h"

#include <algorithm>
#include <vector>

#include "platform/engine/RectTransform.h"

void GridLayout::Layout() {
    std::vector<engine::SceneObject*> cells;
    for (engine::SceneObject* child : sceneObject().children())
        if (child->activeSelf()) cells.push_back(child);
    if (cells.empty()) return;
    // Keeps the divisions below from dividing by zero.
    const int perRow = std::max(columns, 1);
    const int count = static_cast<int>(cells.size());
    // Rounds up: 10 cells, 4 per row, give 13 / 4 = 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        // The last of those rows holds 10 - 8 = 2 cells, at -0.5 and +0.5 steps.
        const int inRow = std::min(perRow, count - row * perRow);
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2.0f) * stepX;
        const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * stepY;
        engine::RectTransform::Ensure(*cells[static_cast<std::size_t>(i)]).anchoredPosition({x, y});
    }
}
