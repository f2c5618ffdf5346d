/*
 * Converts, rounds, measures and rotates hexagon coordinates. The cube form carries a redundant
 * third coordinate, which HexRound uses by going from axial to cube, rounding there and converting
 * back.
 */
#include "core/grid/HexagonalGridHelper.h"

#include <cmath>
#include <cstdlib>

engine::Vector3 HexagonalGridHelper::AxialToCube(engine::Vector2 axial) {
    return {axial.x, -axial.x - axial.y, axial.y};
}

engine::Vector2 HexagonalGridHelper::CubeToAxial(engine::Vector3 cube) { return {cube.x, cube.z}; }

engine::Vector2 HexagonalGridHelper::HexRound(engine::Vector2 axial) {
    return CubeToAxial(CubeRound(AxialToCube(axial)));
}

engine::Vector3 HexagonalGridHelper::CubeRound(engine::Vector3 cube) {
    // nearbyint under the default rounding mode rounds halves to the even integer.
    float rx = std::nearbyint(cube.x);
    float ry = std::nearbyint(cube.y);
    float rz = std::nearbyint(cube.z);
    const float dx = std::fabs(rx - cube.x);
    const float dy = std::fabs(ry - cube.y);
    const float dz = std::fabs(rz - cube.z);
    // For (0.4, -0.7, 0.3) rounding gives (0, -1, 0), whose sum is -1. The x error of 0.4 is the
    // largest, so x becomes 1 and the sum 0.
    if (dx > dy && dx > dz)
        rx = -ry - rz;
    else if (dy > dz)
        ry = -rx - rz;
    else
        rz = -rx - ry;
    return {rx, ry, rz};
}

int HexagonalGridHelper::CubeDistance(engine::Vector3Int a, engine::Vector3Int b) {
    // One step changes two coordinates by 1 each, so the sum counts every step twice.
    return (std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z)) / 2;
}

int HexagonalGridHelper::AxialDistance(engine::Vector2Int a, engine::Vector2Int b) {
    return (std::abs(a.x - b.x) + std::abs((-a.x - a.y) - (-b.x - b.y)) + std::abs(a.y - b.y)) / 2;
}

bool HexagonalGridHelper::IsAxialNeighbour(engine::Vector2Int a, engine::Vector2Int b) {
    for (const engine::Vector2Int d : AxialNeighbours)
        if (a + d == b) return true;
    return false;
}

engine::Vector2 HexagonalGridHelper::Rotate60Axial(engine::Vector2 position, engine::Vector2 center) {
    const float dq = position.x - center.x;
    const float dr = position.y - center.y;
    // The offset (1, 0) becomes (1, -1), the next entry of AxialNeighbours.
    return {center.x + dq + dr, center.y - dq};
}
