/*
 * Places entities on the cells of layered grids and searches for free room on them. A cell and its
 * layer travel as one Vector3Int, which the position methods pack and unpack. The search for a
 * free place clamps its start, walks outward cell by cell, expands each candidate to the cells the
 * element would cover, and checks those against the grid lookup and two optional lists. Bounds,
 * clamping and adjacency are left to GridUtils.
 */
#include "battle/scenes/GridElementExtensions.h"

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "core/grid/GridUtils.h"
#include "core/logging/Dbg.h"
#include "ecs/events/ContextsExtensions.h"
#include "ecs/gen/GameApi.gen.h"

namespace {

constexpr int GROUND = 0;
constexpr int STANDING = 1;

bool Contains(const std::vector<Vector2Int>& cells, Vector2Int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

void GridElementExtensions::AddGridElement(GameEntity& entity, int gridId, int layer, Vector2Int position,
                                           Vector2Int size) {
    entity.AddGridElementSize(size);
    entity.AddGridElementDefinition(gridId);
    AddGridElementPosition(entity, layer, position);
}

// The cell goes into x and y and the layer into z, so layer 1 at cell (4, 6) is stored as (4, 6,
// 1).
void GridElementExtensions::AddGridElementPosition(GameEntity& entity, int layer, Vector2Int position) {
    entity.AddGridElementPosition(Vector3Int{position.x, position.y, layer});
}

void GridElementExtensions::ReplaceGridElementPosition(GameEntity& entity, int layer, Vector2Int position) {
    entity.ReplaceGridElementPosition(Vector3Int{position.x, position.y, layer});
}

// Reads the layer out of the stored position, so the entity must already have one.
void GridElementExtensions::ReplaceGridElementPosition(GameEntity& entity, Vector2Int position) {
    ReplaceGridElementPosition(entity, GetGridLayer(entity.gridElementPosition()), position);
}

int GridElementExtensions::GetGridLayer(const GridElementPositionComponent& component) { return component.position.z; }

Vector2Int GridElementExtensions::GetGridPosition(const GridElementPositionComponent& component) {
    return Vector2Int{component.position.x, component.position.y};
}

Vector2Int GridElementExtensions::GetGridElementSize(const GameEntity& entity) {
    return entity.hasGridElementSize() ? entity.gridElementSize().size : Vector2Int{1, 1};
}

// A 3x1 element at (1, 2) covers (1, 2), (2, 2) and (3, 2). A zero or negative size gives an empty
// list, which IsAllGridCellsEmpty accepts as free.
std::vector<Vector2Int> GridElementExtensions::GetGridPositions(Vector2Int position, Vector2Int objSize) {
    std::vector<Vector2Int> cells;
    for (int i = 0; i < objSize.y; ++i)
        for (int j = 0; j < objSize.x; ++j) cells.push_back(Vector2Int{position.x + j, position.y + i});
    return cells;
}

// Tries a plus each offset in turn. (0, 0) is not among the offsets, so a cell is not its own
// neighbour.
bool GridElementExtensions::IsNeighbour(Vector2Int a, Vector2Int b) {
    return std::any_of(Neighbours.begin(), Neighbours.end(), [&](Vector2Int d) {
        return Vector2Int{a.x + d.x, a.y + d.y} == b;
    });
}

bool GridElementExtensions::IsInBounds(Vector2Int bounds, Vector2Int vector) {
    return GridUtils::IsInBounds(bounds, vector);
}

Vector2Int GridElementExtensions::ClampGridPosition(Vector2Int position, Vector2Int objSize, Vector2Int gridSize) {
    return GridUtils::ClampGridPosition(position, objSize, gridSize);
}

std::vector<Vector2Int> GridElementExtensions::GetAdjacentPositions(Vector2Int gridSize, Vector2Int cell,
                                                                    bool diagonal) {
    return GridUtils::GetAdjacentPositions(gridSize, cell, diagonal);
}

bool GridElementExtensions::IsAllGridCellsEmpty(GameContext& gameContext, const std::vector<Vector2Int>& positions,
                                                const std::vector<Vector2Int>* occupied,
                                                const std::vector<Vector2Int>* empty, int gridId) {
    // The first failing cell ends the check. The occupied list is tested before the empty list, so
    // a cell named in both is refused.
    for (Vector2Int cell : positions) {
        // An element that sticks out over a hole or past the edge of the ground fails here.
        if (ContextsExtensions::GetEntityAtGridCell(gameContext, gridId, GROUND, cell) == nullptr) return false;
        if (occupied != nullptr && Contains(*occupied, cell)) return false;
        // The empty list only lifts a standing element; it makes up neither for missing ground nor
        // for an entry in the occupied list.
        if (ContextsExtensions::GetEntityAtGridCell(gameContext, gridId, STANDING, cell) != nullptr &&
            (empty == nullptr || !Contains(*empty, cell)))
            return false;
    }
    return true;
}

std::optional<Vector2Int> GridElementExtensions::GetClosestEmptyGridCell(GameContext& gameContext, int gridId,
                                                                         Vector2Int position, Vector2Int size,
                                                                         const std::vector<Vector2Int>* occupied,
                                                                         const std::vector<Vector2Int>* empty) {
    // The grid entity supplies the size that limits both the clamped start and the walk, so the
    // search cannot begin without it.
    GameEntity* grid = ContextsExtensions::GetEntityWithGrid(gameContext, gridId);
    if (grid == nullptr) {
        Dbg::LogWarning<GridElementExtensions>("No grid has the id " + std::to_string(gridId));
        return std::nullopt;
    }
    const Vector2Int gridSize = grid->grid().size;
    // A request off the grid starts from the closest cell where the element still fits: on a 5x5
    // grid, a 1x1 element asked for at (7, 2) starts at (4, 2).
    const Vector2Int start = ClampGridPosition(position, size, gridSize);
    // Cells queued or visited, so that each is looked at once.
    std::set<std::pair<int, int>> seen{{start.x, start.y}};
    std::deque<Vector2Int> queue{start};
    // First in, first out visits cells by rising number of steps, a diagonal counting as one. From
    // (2, 2), the cell (3, 3) is therefore tried before (2, 4), and ties go to the adjacency
    // order.
    while (!queue.empty()) {
        const Vector2Int cell = queue.front();
        queue.pop_front();
        // The walk keeps only the element's first cell inside the grid. For larger elements, it is
        // the ground check that refuses places where the other cells hang over the edge.
        if (IsAllGridCellsEmpty(gameContext, GetGridPositions(cell, size), occupied, empty, gridId)) return cell;
        for (Vector2Int next : GetAdjacentPositions(gridSize, cell, true))
            if (seen.insert({next.x, next.y}).second) queue.push_back(next);
    }
    return std::nullopt;
}
