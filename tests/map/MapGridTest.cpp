/*
 * Checks how the map grid turns cell indices into world points and back, how large a grid is laid
 * around a map, and what it hands to path searches. Most tests share one small grid whose corner
 * and cell size are exact in binary floating point, so expected corners can be compared for
 * equality. Lookups outside the grid give null, while index-to-world conversion accepts indices
 * outside it. Searches get a table copied from the cells, and the resulting path is turned back
 * into world points through the grid.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/MapGrid.h"

using namespace rv;
using platform::Vec2;
using platform::Vec3;

namespace {

// 4 x 3 cells of 0.5 with the lower-left corner at (-1, -2).
MapGrid SmallGrid() {
    return MapGrid(4, 3, 0.5f, {-1.0f, -2.0f, 5.0f}, 2, 2);
}

TEST(MapGridTest, WorldPositionsAreLowerLeftCornersForAnyIntegers) {
    const MapGrid g = SmallGrid();
    EXPECT_EQ(g.GetWorldPosition(0, 0), Vec3(-1.0f, -2.0f, 5.0f));
    // Index (4, 3) is one past the last cell (3, 2) on both axes: -1 + 4 x 0.5 = 1 and -2 + 3 x
    // 0.5 = -0.5.
    EXPECT_EQ(g.GetWorldPosition(4, 3), Vec3(1.0f, -0.5f, 5.0f)) << "the far corner";
    EXPECT_EQ(g.GetWorldPosition2(-2, 1), Vec2(-2.0f, -1.5f));
    EXPECT_EQ(g.GetCell(3, 2)->leftBottom, Vec2(0.5f, -1.0f));
}

TEST(MapGridTest, GetCellByIndexAndByWorldPoint) {
    MapGrid g = SmallGrid();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 point;
        bool found;
        int x, y;
    };
    // The index is the offset from the corner divided by the cell size, rounded down: x = 0.99
    // gives 1.99 / 0.5 = 3.98, so column 3. Converting NaN, infinity or 1e30 to int is undefined
    // in C++, so a lookup that casts before checking the range could fail here.
    const Case cases[] = {
        {{-1.0f, -2.0f, 0.0f}, true, 0, 0},
        {{-0.76f, -1.99f, 99.0f}, true, 0, 0},  // z is ignored
        {{0.99f, -0.51f, 0.0f}, true, 3, 2},
        {{1.0f, -1.0f, 0.0f}, false, 0, 0},   // exactly on the far edge in x
        {{0.0f, -0.5f, 0.0f}, false, 0, 0},   // exactly on the far edge in y
        {{-1.1f, -1.0f, 0.0f}, false, 0, 0},  // below zero rounds down, not toward zero
        {{0.0f, -2.1f, 0.0f}, false, 0, 0},
        {{nan, -1.0f, 0.0f}, false, 0, 0},
        {{0.0f, nan, 0.0f}, false, 0, 0},
        {{inf, -1.0f, 0.0f}, false, 0, 0},
        {{-inf, -1.0f, 0.0f}, false, 0, 0},
        {{1.0e30f, -1.0f, 0.0f}, false, 0, 0},
        {{-1.0e30f, -1.0e30f, 0.0f}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const GridCell* cell = g.GetCell(c.point);
        ASSERT_EQ(cell != nullptr, c.found) << c.point.x << ", " << c.point.y;
        if (cell) {
            EXPECT_EQ(platform::Int2(cell->X(), cell->Y()), platform::Int2(c.x, c.y));
        }
    }
    // Each index is one step past a single edge while the other coordinate stays valid.
    for (platform::Int2 outside : {platform::Int2{-1, 0}, {0, -1}, {4, 0}, {0, 3}})
        EXPECT_EQ(g.GetCell(outside.x, outside.y), nullptr) << outside.x << ", " << outside.y;
}

TEST(MapGridTest, CreateGridCentresOnTheMapAndReachesPastTheCircle) {
    struct Case {
        int hCells;
        float cellSize;
        int size;
    };
    // A 32 x 32-tile map at grid scales 4 and 2.
    for (const Case& c : {Case{128, 0.25f, 183}, Case{64, 0.5f, 92}}) {
        const MapGrid::Created created = MapGrid::CreateGrid(c.hCells, c.hCells, c.cellSize);
        const MapGrid& g = *created.grid;
        // The circle's diameter is 2 x 22.627 = 45.25 units, or 181.02 cells of 0.25 and 90.51
        // cells of 0.5. The expected 183 and 92 are those counts rounded up, plus one.
        EXPECT_EQ(g.Width(), c.size);
        EXPECT_EQ(g.Height(), c.size);
        EXPECT_NEAR(created.radius, 16.0f * std::sqrt(2.0f), 1e-4f);
        // The map runs from (0, 0) right and down to (32, -32), so its centre is (16, -16). The
        // origin lies a radius and one more cell to the left of and below it.
        EXPECT_NEAR(g.OriginPosition().x, 16.0f - created.radius - c.cellSize, 1e-5f);
        EXPECT_NEAR(g.OriginPosition().y, -16.0f - created.radius - c.cellSize, 1e-5f);
        EXPECT_EQ(g.HCells(), c.hCells);
        // The map's corners lie inside, on the circle.
        for (Vec3 corner : {Vec3(0, 0), Vec3(32, 0), Vec3(0, -32), Vec3(32, -32)})
            EXPECT_NE(g.GetCell(corner), nullptr);
    }
    // The last argument scales the radius: half the diagonal of a 10 x 10 map, 7.07, doubles to
    // 14.14.
    EXPECT_NEAR(MapGrid::CreateGrid(10, 10, 1.0f, 2.0f).radius, 5.0f * std::sqrt(2.0f) * 2.0f, 1e-4f);
}

TEST(MapGridTest, NodeTablesAreCopiesAndWorldPathsSkipMissingCells) {
    MapGrid g = SmallGrid();
    g.GetCell(1, 2)->pathNode.SetLevelLock(2, 3);
    PathNodeTable table = g.GetPathNodes();
    ASSERT_EQ(table.Width(), 4);
    ASSERT_EQ(table.Height(), 3);
    EXPECT_EQ(table.At({1, 2}).LevelLockMax, 3);
    EXPECT_EQ(table.At({3, 1}).Position(), platform::Int2(3, 1));
    table.At({1, 2}).gCost = 77;
    EXPECT_EQ(g.GetCell(1, 2)->pathNode.gCost, 0) << "searches never write into the grid";

    // Cell (9, 9) is outside the grid and is dropped without leaving a gap. The others become cell
    // centres: (0, 0) gives -1 + 0.25 = -0.75 and -2 + 0.25 = -1.75.
    const std::vector<Vec2> world =
        g.ConvertGridPathToWorldPath({PathNode(0, 0), PathNode(9, 9), PathNode(3, 2)});
    EXPECT_EQ(world, (std::vector<Vec2>{{-0.75f, -1.75f}, {0.75f, -0.75f}}));
}

}  // namespace
