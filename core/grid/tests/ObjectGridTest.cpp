/*
 * Exercises placing, reading and removing objects on a layered grid, together with the callbacks
 * those changes trigger. The fixture's 3x3 grid stores plain pointers to its pieces, and
 * CellsHolding reads the grid back to show which cells a call really changed. Listener tests
 * record grid contents inside the callbacks, which makes the order of storing and notifying part
 * of what is checked. The final test builds its own grids for layers and invalid sizes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/grid/ObjectGrid.h"
#include "core/grid/TopDownGridView.h"
#include "platform/engine/testing/LogCapture.h"

namespace {

using engine::Vector2Int;

struct Piece {
    std::string name;
};

class ObjectGridTest : public ::testing::Test {
protected:
    // Declared before the grid so that the pieces are destroyed after it; the grid holds only
    // their addresses.
    Piece a{"A"}, b{"B"}, c{"C"};
    ObjectGrid<Piece*> grid{1,
                            {3, 3},
                            std::make_shared<TopDownGridView>(engine::Vector2{}, Vector2Int{3, 3},
                                                              engine::Vector2{1, 1}, engine::Vector2{})};

    // Scans layer 0 with y in the outer loop, so expected lists must run row by row: (1, 1), (2,
    // 1), (1, 2), (2, 2).
    std::vector<Vector2Int> CellsHolding(const Piece* piece) const {
        std::vector<Vector2Int> cells;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (grid.Get(0, {x, y}) == piece) cells.push_back({x, y});
        return cells;
    }
};

TEST_F(ObjectGridTest, TrySetIsAllOrNothing) {
    ASSERT_TRUE(grid.TrySet(0, {1, 1}, {2, 2}, &a));
    EXPECT_EQ(CellsHolding(&a), (std::vector<Vector2Int>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));

    int anyCalls = 0;
    // Added after the first placement, so the count covers just the attempts below and must stay
    // at 0.
    grid.AddAnyListener([&](int, Vector2Int) { ++anyCalls; });
    EXPECT_FALSE(grid.TrySet(0, {2, 2}, {1, 1}, &b));  // occupied
    // The free cell comes first in the scan, so storing while still checking would leave b in (2,
    // 0).
    EXPECT_FALSE(grid.TrySet(0, {2, 0}, {1, 2}, &b));  // (2, 0) is free, (2, 1) is not
    EXPECT_FALSE(grid.TrySet(0, {2, 1}, {2, 1}, &c));  // (3, 1) is off the grid
    EXPECT_FALSE(grid.TrySet(0, {-1, 0}, {2, 1}, &c));  // (-1, 0) is off the grid, (0, 0) free
    EXPECT_FALSE(grid.TrySet(1, {0, 0}, {1, 1}, &c));  // no such layer
    EXPECT_EQ(anyCalls, 0);
    EXPECT_TRUE(CellsHolding(&b).empty());
    EXPECT_TRUE(CellsHolding(&c).empty());
    EXPECT_EQ(grid.Get(0, {0, 0}), nullptr);
    EXPECT_EQ(grid.Get(0, {3, 0}), nullptr);
    EXPECT_EQ(grid.Get(-1, {1, 1}), nullptr);

    EXPECT_TRUE(grid.IsEmpty(0, {0, 0}, {1, 3}));
    EXPECT_FALSE(grid.IsEmpty(0, {0, 0}, {2, 2}));
    // Cell (0, 2) is free, but the area reaches (0, 3); an area partly off the grid does not count
    // as empty.
    EXPECT_FALSE(grid.IsEmpty(0, {0, 2}, {1, 2}));
    EXPECT_TRUE(grid.TrySet(0, {0, 0}, {0, 0}, &c));  // no cells: succeeds, changes nothing
    EXPECT_EQ(anyCalls, 0);
}

TEST_F(ObjectGridTest, ListenersRunPerCellAsEachCellIsStored) {
    std::vector<std::string> calls;
    // Reads two probe cells at the moment of the callback, so each recorded line shows how far the
    // write had got.
    auto snapshot = [&](const char* who, Vector2Int p) {
        calls.push_back(std::string(who) + " " + p.ToString() + " (1,2)=" + (grid.Get(0, {1, 2}) ? "A" : "-") +
                        " (2,1)=" + (grid.Get(0, {2, 1}) ? "A" : "-"));
    };
    const std::string cellId = grid.AddListener(0, {2, 1}, [&](int layer, Vector2Int p) {
        EXPECT_EQ(layer, 0);
        snapshot("cell", p);
    });
    // The piece never covers (0, 0), so a "never" entry in the lists below would mean a listener
    // ran for the wrong cell.
    const std::string otherCell = grid.AddListener(0, {0, 0}, [&](int, Vector2Int p) { snapshot("never", p); });
    const std::string anyId = grid.AddAnyListener([&](int, Vector2Int p) { snapshot("any", p); });
    EXPECT_NE(cellId, anyId);
    EXPECT_EQ(anyId.size(), 36u);

    ASSERT_TRUE(grid.TrySet(0, {1, 1}, {2, 2}, &a));
    // For one cell its own listeners run before the any-listeners, and both see that cell already
    // stored.
    const std::vector<std::string> afterSet{
        "any (1, 1) (1,2)=- (2,1)=-",
        "cell (2, 1) (1,2)=- (2,1)=A",  // after (1, 1) and (2, 1) hold A, before (1, 2) does
        "any (2, 1) (1,2)=- (2,1)=A",  "any (1, 2) (1,2)=A (2,1)=A", "any (2, 2) (1,2)=A (2,1)=A",
    };
    EXPECT_EQ(calls, afterSet);

    calls.clear();
    EXPECT_EQ(grid.Remove(1, {1, 1}, {2, 2}), nullptr);  // no such layer
    EXPECT_EQ(grid.Remove(0, {2, 2}, {2, 1}), nullptr);  // (3, 2) off the grid
    EXPECT_EQ(grid.Remove(0, {1, 1}, {0, 1}), nullptr);  // no cells
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(CellsHolding(&a).size(), 4u);

    grid.RemoveAnyListener(anyId);
    // Neither call may disturb the real listener: one has the right cell with an unknown id, the
    // other the right id with the wrong cell.
    grid.RemoveListener(0, {2, 1}, "not-an-id");
    grid.RemoveListener(0, {1, 0}, cellId);  // a cell that never had a listener
    EXPECT_EQ(grid.Remove(0, {1, 1}, {2, 2}), &a);
    EXPECT_TRUE(CellsHolding(&a).empty());
    // Removal also goes cell by cell: (2, 1) is already cleared while (1, 2) still holds the
    // piece.
    EXPECT_EQ(calls, std::vector<std::string>{"cell (2, 1) (1,2)=A (2,1)=-"});

    calls.clear();
    grid.RemoveListener(0, {2, 1}, cellId);
    ASSERT_TRUE(grid.TrySet(0, {2, 1}, {1, 1}, &b));
    EXPECT_TRUE(calls.empty());
}

TEST(ObjectGridLayers, LayersAreIndependentAndBadSizesGiveAnEmptyGrid) {
    Piece p{"P"}, q{"Q"};
    // Placing and reading work without a view, so null is enough here.
    ObjectGrid<Piece*> layered(2, {2, 2}, nullptr);
    EXPECT_TRUE(layered.TrySet(0, {0, 0}, {2, 2}, &p));
    EXPECT_TRUE(layered.TrySet(1, {1, 1}, {1, 1}, &q));
    EXPECT_EQ(layered.Get(0, {1, 1}), &p);
    EXPECT_EQ(layered.Get(1, {1, 1}), &q);
    EXPECT_EQ(layered.Get(1, {0, 0}), nullptr);

    engine::testing::LogCapture log;
    ObjectGrid<Piece*> bad(1, {-3, 4}, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "non-negative"));
    // One negative side empties both: the size is (0, 0), not (0, 4).
    EXPECT_EQ(bad.Size(), (Vector2Int{0, 0}));
    EXPECT_FALSE(bad.TrySet(0, {0, 0}, {1, 1}, &p));
    EXPECT_EQ(bad.Get(0, {0, 0}), nullptr);
}

}  // namespace
