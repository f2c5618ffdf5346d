/*
 * Pins down the grid arithmetic with hand-computed values and round trips from cell to world and
 * back. The view tests build small boards and check centres, sizes and the handling of numbers
 * that do not fit a cell. The helper tests cover cube rounding, hex directions and distances, and
 * the last test covers neighbour lists, clamping and bounds on rectangular grids. Expected lists
 * are compared in order, so a change of iteration order fails them too.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/grid/GridUtils.h"
#include "core/grid/HexagonalGridHelper.h"
#include "core/grid/HexagonalGridView.h"
#include "core/grid/TopDownGridView.h"
#include "platform/engine/testing/LogCapture.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

TEST(TopDownGridViewTest, CentresAndCellsRoundTrip) {
    const TopDownGridView board({0, 0}, {4, 2}, {1, 1}, {0, 0});
    EXPECT_EQ(board.GetBoardSize(), (Vector2{4, 2}));
    // The board spans -2 to 2 by -1 to 1, so the first 1x1 tile is centred half a tile in from the
    // low corner.
    EXPECT_EQ(board.GetWorldPosition({0, 0}, {1, 1}), (Vector2{-1.5f, -0.5f}));
    EXPECT_EQ(board.GetGridPosition({-1.5f, -0.5f}, {1, 1}), (Vector2Int{0, 0}));

    // Spacing, a 2x2 object and an origin whose y is subtracted on the way out and added back.
    const TopDownGridView spaced({3, 2}, {5, 4}, {1, 2}, {0.5f, 0.25f});
    // Cell (3, 2) is the last place a 2x2 object fits on this 5x4 board; in x its centre is 5.25,
    // which maps back to 5 / 1.5 = 3.33 and floors to 3.
    for (Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{3, 2}, Vector2Int{2, 1}}) {
        const Vector2 centre = spaced.GetWorldPosition({float(cell.x), float(cell.y)}, {2, 2});
        EXPECT_EQ(spaced.GetGridPosition(centre, {2, 2}), cell) << cell.ToString();
    }
    const Vector2 centre = spaced.GetWorldPosition({0, 0}, {1, 1});
    // The board is 5 * 1.5 - 0.5 = 7 wide and 4 * 2.25 - 0.25 = 8.75 high, so this centre is (0,
    // -5.375).
    EXPECT_FLOAT_EQ(centre.x, 3 + 0.5f - spaced.GetBoardSize().x / 2);
    EXPECT_FLOAT_EQ(centre.y, 1.0f - spaced.GetBoardSize().y / 2 - 2);
}

TEST(HexagonalGridViewTest, CellsRoundTripAndLargeObjectsAreReported) {
    const HexagonalGridView board({0, 0}, {6, 6}, 1.0f, {0.3f, 0.3f});
    const Vector2 world = board.GetWorldPosition({1, 0}, {1, 1});
    // One step in q moves 1.5 radii in x and sqrt(3) / 2 radii in y; the 0.3 values passed to the
    // constructor do not show up in the result.
    EXPECT_FLOAT_EQ(world.x, 1.5f);
    EXPECT_FLOAT_EQ(world.y, 0.8660254f);
    EXPECT_EQ(board.GetGridPosition(world, {1, 1}), (Vector2Int{1, 0}));
    EXPECT_EQ(board.GetTileSize(), (Vector2{1, 1}));
    EXPECT_EQ(board.GetBoardSize(), (Vector2{6, 6}));

    const HexagonalGridView offset({2, -1}, {6, 6}, 0.5f, {0, 0});
    // Negative cells are included so that rounding is exercised on both sides of zero, with an
    // origin and a radius that are not the defaults of the first board.
    for (int q = -2; q <= 3; ++q)
        for (int r = -2; r <= 3; ++r)
            EXPECT_EQ(offset.GetGridPosition(offset.GetWorldPosition({float(q), float(r)}, {1, 1}), {1, 1}),
                      (Vector2Int{q, r}));

    engine::testing::LogCapture log;
    // An unsupported size is logged, yet the call still answers with the cell a 1x1 object would
    // get.
    EXPECT_EQ(board.GetGridPosition(world, {2, 1}), (Vector2Int{1, 0}));
    EXPECT_TRUE(log.Contains("Different objects sizes are not implemented in hexagonal grid view!"));

    // A zero radius gives no number; the cell is logged and lies off the grid, with no undefined cast.
    const HexagonalGridView flat({0, 0}, {6, 6}, 0.0f, {0, 0});
    const Vector2Int none = flat.GetGridPosition({0, 0}, {1, 1});
    EXPECT_LT(none.x, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not a number"));
    const TopDownGridView huge({0, 0}, {4, 4}, {1e-30f, 1e-30f}, {0, 0});
    // 1e6 / 1e-30 is about 1e36, which a float can hold but an int32_t cannot, so the coordinate
    // saturates at the maximum.
    EXPECT_EQ(huge.GetGridPosition({1e6f, -1e6f}, {1, 1}).x, std::numeric_limits<int32_t>::max());
}

TEST(HexagonalGridHelperTest, RoundingTiesGoToEvenAndKeepTheCubeSumZero) {
    struct Case {
        Vector3 cube;
        Vector3 rounded;
    };
    // Rounding each part alone can break x + y + z = 0, so the part with the largest error is
    // rebuilt from the other two. For (0.4, 0.3, -0.7) the parts round to (0, 0, -1) with errors
    // 0.4, 0.3 and 0.3, and x becomes 0 + 1 = 1.
    const std::vector<Case> cases{
        {{0.5f, -0.5f, 0.0f}, {0, 0, 0}},  // x and y tie at .5 and round to even 0
        {{1.5f, -1.5f, 0.0f}, {2, -2, 0}},  // halves to even: 2 and -2
        {{2.5f, -2.5f, 0.0f}, {2, -2, 0}},  // halves to even: 2 and -2
        {{0.4f, 0.3f, -0.7f}, {1, 0, -1}},  // x has the largest error: x = -y - z
        {{0.3f, 0.4f, -0.7f}, {0, 1, -1}},  // y has the largest error: y = -x - z
        {{1.2f, -0.6f, -0.6f}, {1, -1, 0}},  // y and z tie in error: z is recomputed
        {{0.375f, 0.25f, -0.625f}, {0, 0, 0}},  // x and z tie in error: z is recomputed
    };
    for (const Case& c : cases) {
        const Vector3 r = HexagonalGridHelper::CubeRound(c.cube);
        EXPECT_EQ(r, c.rounded) << c.cube.ToString() << " gave " << r.ToString();
        EXPECT_EQ(r.x + r.y + r.z, 0.0f);
    }
    EXPECT_EQ(HexagonalGridHelper::HexRound({0.5f, 0.0f}), (Vector2{0, 0}));
    // Axial coordinates are the cube's x and z, with y = -x - z: here -2 + 3 = 1.
    EXPECT_EQ(HexagonalGridHelper::AxialToCube({2, -3}), (Vector3{2, 1, -3}));
    EXPECT_EQ(HexagonalGridHelper::CubeToAxial({2, 1, -3}), (Vector2{2, -3}));
}

TEST(HexagonalGridHelperTest, NeighboursDistancesAndTurns) {
    const std::vector<Vector2Int> expected{{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
    EXPECT_EQ(std::vector<Vector2Int>(HexagonalGridHelper::AxialNeighbours.begin(),
                                      HexagonalGridHelper::AxialNeighbours.end()),
              expected);
    // Each direction is the previous one turned by 60 degrees about the origin.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        const Vector2 turned = HexagonalGridHelper::Rotate60Axial({float(expected[i].x), float(expected[i].y)}, {0, 0});
        EXPECT_EQ(turned, (Vector2{float(expected[i + 1].x), float(expected[i + 1].y)})) << i;
    }
    // The turn works on the offset from the pivot: (4, 2) - (3, 2) = (1, 0) turns to (1, -1), and
    // adding the pivot back gives (4, 1).
    EXPECT_EQ(HexagonalGridHelper::Rotate60Axial({4, 2}, {3, 2}), (Vector2{4, 1}));

    const Vector2Int centre{2, -1};
    for (Vector2Int d : expected) {
        EXPECT_TRUE(HexagonalGridHelper::IsAxialNeighbour(centre, centre + d));
        EXPECT_EQ(HexagonalGridHelper::AxialDistance(centre, centre + d), 1);
    }
    EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour(centre, centre));
    // The offset (1, 1) is cube (1, -2, 1), two steps away, although it would be a diagonal
    // neighbour on a square grid.
    EXPECT_FALSE(HexagonalGridHelper::IsAxialNeighbour(centre, centre + Vector2Int{1, 1}));
    EXPECT_EQ(HexagonalGridHelper::AxialDistance({0, 0}, {3, -1}), 3);
    // Distance is the largest cube part, not the larger axial one: (2, 2) is cube (2, -4, 2),
    // hence 4.
    EXPECT_EQ(HexagonalGridHelper::AxialDistance({0, 0}, {2, 2}), 4);
    EXPECT_EQ(HexagonalGridHelper::CubeDistance({0, 0, 0}, {2, -4, 2}), 4);
}

TEST(GridUtilsTest, AdjacentCellsClampAndBounds) {
    using Cells = std::vector<Vector2Int>;
    // Neighbours come out by ascending x, then ascending y, and those off the 3x3 grid are left
    // out; the flag adds the diagonals.
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {0, 0}, false), (Cells{{0, 1}, {1, 0}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {0, 0}, true), (Cells{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {1, 1}, false), (Cells{{0, 1}, {1, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(GridUtils::GetAdjacentPositions({3, 3}, {1, 1}, true).size(), 8u);

    // The object must fit whole, so the highest start for a 2x2 object on a 5x5 grid is 5 - 2 = 3.
    EXPECT_EQ(GridUtils::ClampGridPosition({-1, 4}, {2, 2}, {5, 5}), (Vector2Int{0, 3}));
    EXPECT_EQ(GridUtils::ClampGridPosition({4, 1}, {2, 1}, {5, 5}), (Vector2Int{3, 1}));
    EXPECT_EQ(GridUtils::ClampGridPosition({2, 2}, {1, 1}, {5, 5}), (Vector2Int{2, 2}));

    EXPECT_TRUE(GridUtils::IsInBounds({2, 3}, {1, 2}));
    // The size is the first argument and its values are exclusive: x = 2 is already outside a grid
    // 2 wide.
    EXPECT_FALSE(GridUtils::IsInBounds({2, 3}, {2, 0}));
    EXPECT_FALSE(GridUtils::IsInBounds({2, 3}, {0, -1}));
}

}  // namespace
