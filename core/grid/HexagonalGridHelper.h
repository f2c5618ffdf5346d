#pragma once
// Axial (q, r) and cube (x, y, z) coordinates of hexagons: x = q, z = r, y = -q - r.
#include <array>

#include "platform/engine/Math.h"

class HexagonalGridHelper {
public:
    // The six axial direction offsets, counter-clockwise from +q.
    static constexpr std::array<engine::Vector2Int, 6> AxialNeighbours{
        {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}}};

    static engine::Vector3 AxialToCube(engine::Vector2 axial);
    static engine::Vector2 CubeToAxial(engine::Vector3 cube);
    // The hexagon nearest to a fractional axial position.
    static engine::Vector2 HexRound(engine::Vector2 axial);
    // Rounds each coordinate to the nearest integer (ties to even), then recomputes the one with
    // the largest rounding error from the other two so that x + y + z stays 0.
    static engine::Vector3 CubeRound(engine::Vector3 cube);
    static int CubeDistance(engine::Vector3Int a, engine::Vector3Int b);
    static int AxialDistance(engine::Vector2Int a, engine::Vector2Int b);
    static bool IsAxialNeighbour(engine::Vector2Int a, engine::Vector2Int b);
    // Turns the offset of `position` from `center` by 60 degrees.
    static engine::Vector2 Rotate60Axial(engine::Vector2 position, engine::Vector2 center);
};
