#pragma once
// Grid elements: game entities placed on integer cells of a numbered grid, in layers, found by cell
// through the index "GridElementEntityIndex". Layer 0 is the ground, layer 1 what stands on it.
#include <array>
#include <optional>
#include <vector>

#include "ecs/ValueTypes.h"
#include "ecs/gen/GameFwd.gen.h"

class GridElementExtensions {
public:
    static constexpr std::array<Vector2Int, 8> Neighbours = {Vector2Int{1, 0},  Vector2Int{1, 1},  Vector2Int{0, 1},
                                                             Vector2Int{-1, 1}, Vector2Int{-1, 0}, Vector2Int{-1, -1},
                                                             Vector2Int{0, -1}, Vector2Int{1, -1}};
    static constexpr std::array<Vector2Int, 4> DiagonalNeighbours = {Vector2Int{1, 1}, Vector2Int{1, -1},
                                                                     Vector2Int{-1, -1}, Vector2Int{-1, 1}};
    static constexpr std::array<Vector2Int, 4> NeighboursWithoutDiagonal = {Vector2Int{0, 1}, Vector2Int{1, 0},
                                                                            Vector2Int{0, -1}, Vector2Int{-1, 0}};

    // Adds GridElementSize, GridElementDefinition, then GridElementPosition; the element enters
    // the index with the last.
    static void AddGridElement(GameEntity& entity, int gridId, int layer, Vector2Int position, Vector2Int size);
    static void AddGridElementPosition(GameEntity& entity, int layer, Vector2Int position);
    static void ReplaceGridElementPosition(GameEntity& entity, int layer, Vector2Int position);
    // Keeps the current layer.
    static void ReplaceGridElementPosition(GameEntity& entity, Vector2Int position);

    static int GetGridLayer(const GridElementPositionComponent& component);
    static Vector2Int GetGridPosition(const GridElementPositionComponent& component);
    // Its GridElementSize, or (1, 1).
    static Vector2Int GetGridElementSize(const GameEntity& entity);
    // The cells an element of `objSize` covers from `position`, rows first.
    static std::vector<Vector2Int> GetGridPositions(Vector2Int position, Vector2Int objSize);
    // True when b is one of the eight cells around a.
    static bool IsNeighbour(Vector2Int a, Vector2Int b);
    static bool IsInBounds(Vector2Int bounds, Vector2Int vector);
    static Vector2Int ClampGridPosition(Vector2Int position, Vector2Int objSize, Vector2Int gridSize);
    static std::vector<Vector2Int> GetAdjacentPositions(Vector2Int gridSize, Vector2Int cell, bool diagonal);

    // True when every cell is free: ground (a layer-0 element) covers it, it is not in `occupied`
    // (when given), and no layer-1 element covers it unless it is in `empty` (when given).
    static bool IsAllGridCellsEmpty(GameContext& gameContext, const std::vector<Vector2Int>& positions,
                                    const std::vector<Vector2Int>* occupied, const std::vector<Vector2Int>* empty,
                                    int gridId);
    // The nearest place for an element of `size`: a breadth-first search over the grid from the
    // clamped position, diagonals included; none when no place is free or the grid does not exist.
    static std::optional<Vector2Int> GetClosestEmptyGridCell(GameContext& gameContext, int gridId, Vector2Int position,
                                                             Vector2Int size,
                                                             const std::vector<Vector2Int>* occupied = nullptr,
                                                             const std::vector<Vector2Int>* empty = nullptr);
};
