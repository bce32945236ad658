// The fast search and mapping against the plain transcriptions kept with the benchmarks, on
// random small grids (the plain versions are slow, so the sizes stay small).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../../bench/reference/ReferenceBucketPathfinding.h"
#include "../../bench/reference/ReferenceGridMapping.h"
#include "../../bench/reference/ReferenceHeapPathfinding.h"
#include "../../bench/reference/ReferencePathfinding.h"
#include "MapTestHelpers.h"
#include "TestShapes.h"
#include "map/GridMapping.h"
#include "map/MapColliders.h"
#include "map/MapGrid.h"
#include "map/PathGrid.h"
#include "map/Pathfinding.h"

using namespace rv;
using platform::Int2;
using platform::Vec2;

namespace {

// Compares only what every correct search must share. Several routes may have the same cost, so
// the cells in between can differ and are checked for validity instead.
TEST(PathfindingEquivalenceTest, SameCostsFirstCellsAndEmptyResultsAsThePlainSearch) {
    // A fixed seed repeats the same sequence, so the grid and query numbers in a failure message
    // lead back to the same case.
    std::mt19937 rng(1234);
    auto uniform = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    int found = 0, empty = 0;
    for (int g = 0; g < 60; ++g) {
        const int w = uniform(3, 16), h = uniform(3, 16);
        PathNodeTable table(w, h);
        // The chance in percent that a cell is locked, drawn per grid, so grids range from open to
        // nearly half locked.
        const int density = uniform(0, 45);
        for (PathNode& n : table)
            if (uniform(0, 99) < density) {
                // Locks run from 0..0 up to 4..6, and the query levels below go from 0 to 6, so
                // levels under, inside and above a lock all occur.
                const int lo = uniform(0, 4);
                n.SetLevelLock(lo, lo + uniform(0, 2));
            }
        for (int q = 0; q < 25; ++q) {
            const Int2 s{uniform(0, w - 1), uniform(0, h - 1)};
            const Int2 e{uniform(0, w - 1), uniform(0, h - 1)};
            const int level = uniform(0, 6);
            // Each search gets its own copy, because it writes into the table it is given. The
            // original stays untouched for the next query and for PathFault.
            PathNodeTable fastTable = table, plainTable = table;
            const std::vector<PathNode> fast =
                Pathfinding().FindPath(table.At(s), table.At(e), fastTable, level);
            const std::vector<PathNode> plain =
                reference::ReferencePathfinding().FindPath(table.At(s), table.At(e), plainTable, level);
            // Has to stop the test on a mismatch: front() and back() below need both paths to have
            // cells.
            ASSERT_EQ(fast.empty(), plain.empty()) << "grid " << g << " query " << q;
            if (fast.empty()) {
                ++empty;
                continue;
            }
            ++found;
            // Paths are stored backwards. The front is the end cell and holds the total cost; the
            // back is the first cell to step to.
            EXPECT_EQ(fast.front().gCost, plain.front().gCost) << "grid " << g << " query " << q;
            EXPECT_EQ(fast.front().Position(), e);
            EXPECT_EQ(fast.back().Position(), plain.back().Position()) << "the same first cell";
            EXPECT_EQ(test::PathFault(fast, table, level), "") << "grid " << g << " query " << q;
        }
    }
    // Guards the test itself. Of the 1500 queries enough must find a path and enough must fail, or
    // one of the two outcomes would go almost unchecked.
    EXPECT_GT(found, 300);
    EXPECT_GT(empty, 100);
}

// The bucket queue must expand cells in the heap's order (F, then lower h, then push order):
// every entry of every path, and the table it leaves, as the heap search gives them. Larger
// grids than above, as the heap search is fast; the strongest reference agrees on costs.
TEST(PathfindingEquivalenceTest, SamePathsAndTablesAsTheHeapSearch) {
    std::mt19937 rng(4321);
    auto uniform = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    reference::ReferenceBucketPathfinding strongest;
    int found = 0, empty = 0;
    for (int g = 0; g < 80; ++g) {
        // Every tenth grid large, for buckets big enough to be sorted by counting or merging.
        const int most = g % 10 == 0 ? 160 : 48;
        // Sizes start at 1, so single rows, single columns and single cells are covered too.
        const int w = uniform(1, most), h = uniform(1, most);
        PathNodeTable table(w, h);
        const int density = uniform(0, 50);
        for (PathNode& n : table)
            if (uniform(0, 99) < density) {
                const int lo = uniform(0, 4);
                n.SetLevelLock(lo, lo + uniform(0, 2));
            }
        // Built once per table and used for all 30 queries, so a search that changed it would
        // spoil the later ones.
        const PathGrid grid(table);
        for (int q = 0; q < 30; ++q) {
            // The range goes one cell past each side, so some queries start or end outside the
            // grid.
            const Int2 s{uniform(-1, w), uniform(-1, h)};
            const Int2 e{uniform(-1, w), uniform(-1, h)};
            // A position outside the table has no node to copy, so a bare one is made with the
            // same coordinates.
            const PathNode start = table.Contains(s) ? table.At(s) : PathNode(s.x, s.y);
            const PathNode end = table.Contains(e) ? table.At(e) : PathNode(e.x, e.y);
            const int level = uniform(0, 6);
            PathNodeTable heapTable = table, fastTable = table;
            const std::vector<PathNode> heap = reference::heap::FindPath(start, end, heapTable, level);
            // Both overloads, on the prepared grid and on a plain table, must give the heap
            // search's path entry by entry.
            ASSERT_EQ(Pathfinding().FindPath(start, end, grid, level), heap)
                << "grid " << g << " query " << q;
            ASSERT_EQ(Pathfinding().FindPath(start, end, fastTable, level), heap)
                << "grid " << g << " query " << q;
            // Callers can read the table after a search, so the values left in it must match as
            // well, even when no path was found.
            ASSERT_TRUE(std::equal(fastTable.begin(), fastTable.end(), heapTable.begin(), heapTable.end()))
                << "grid " << g << " query " << q;
            const std::vector<PathNode> other = strongest.FindPath(start, end, grid, level);
            ASSERT_EQ(other.empty(), heap.empty());
            if (heap.empty()) {
                ++empty;
                continue;
            }
            ++found;
            // This reference may choose another route of equal cost, so only its cost, its first
            // cell and its validity are compared.
            EXPECT_EQ(other.front().gCost, heap.front().gCost) << "grid " << g << " query " << q;
            EXPECT_EQ(other.back().Position(), heap.back().Position());
            EXPECT_EQ(test::PathFault(other, table, level), "");
        }
    }
    EXPECT_GT(found, 600);
    EXPECT_GT(empty, 300);
}

// Outlines that stress the cell selection: random, on cell corners and borders, along cell
// diagonals (with a little rounding noise, as rotated colliders have), tiny, degenerate.
std::vector<Vec2> RandomOutline(std::mt19937& rng, const MapGrid& g) {
    auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto whole = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    // The area reaches two cells beyond the grid on each side, so outlines also cross its border
    // or miss it altogether.
    const Vec2 lo = g.GetWorldPosition2(-2, -2), hi = g.GetWorldPosition2(g.Width() + 2, g.Height() + 2);
    const int kind = whole(0, 5);
    // Kind 5 makes the degenerate outlines of 0 to 2 points; the other kinds have 3 to 7.
    const int n = kind == 5 ? whole(0, 2) : whole(3, 7);
    std::vector<Vec2> points;
    // The index may equal the width or height, which gives a corner on the grid's far border.
    const Vec2 corner = g.GetWorldPosition2(whole(0, g.Width()), whole(0, g.Height()));
    for (int i = 0; i < n; ++i) {
        switch (kind) {
            case 0:
                points.push_back({real(lo.x, hi.x), real(lo.y, hi.y)});
                break;
            case 1:
                points.push_back(g.GetWorldPosition2(whole(-1, g.Width() + 1), whole(-1, g.Height() + 1)));
                break;
            case 2: {  // along a diagonal line through a cell corner
                // Even points lie on the falling diagonal through the corner and odd ones on the
                // rising one, up to four cells away. The noise is added to x alone, which moves a
                // point just off the line.
                const float t = real(-4.0f, 4.0f) * g.CellSize();
                const float sign = i % 2 ? 1.0f : -1.0f;
                points.push_back(corner + Vec2(t + real(-1e-6f, 1e-6f), sign * t));
                break;
            }
            case 3:
                // All points lie within a twentieth of a cell of one corner, so the outline
                // touches up to four cells but covers almost nothing of them.
                points.push_back(corner + Vec2(real(-0.05f, 0.05f), real(-0.05f, 0.05f)) * g.CellSize());
                break;
            case 4:
                // Steps of half a cell, up to one and a half, land exactly on corners, on the
                // middles of borders and on cell centres, where a comparison can tip either way.
                points.push_back(corner +
                                 Vec2(static_cast<float>(whole(-3, 3)), static_cast<float>(whole(-3, 3))) *
                                     (g.CellSize() * 0.5f));
                break;
            default:
                // Two points here are the same point, so the outline has no length.
                points.push_back(corner);
        }
    }
    return points;
}

MapGrid RandomGrid(std::mt19937& rng) {
    // 0.3 has no exact binary form, unlike the other three sizes, so its cell borders carry
    // rounding errors.
    const float sizes[] = {0.25f, 0.5f, 1.0f, 0.3f};
    const int w = std::uniform_int_distribution<int>(4, 22)(rng);
    const int h = std::uniform_int_distribution<int>(4, 22)(rng);
    const float cell = sizes[std::uniform_int_distribution<int>(0, 3)(rng)];
    const float ox = std::uniform_real_distribution<float>(-9.0f, 3.0f)(rng);
    const float oy = std::uniform_real_distribution<float>(-9.0f, 3.0f)(rng);
    return MapGrid(w, h, cell, {ox, oy, 0.0f}, w, h);
}

TEST(GridMappingEquivalenceTest, SameCellsInTheSameOrderAsThePlainWorker) {
    std::mt19937 rng(99);
    size_t cells = 0;
    for (int g = 0; g < 150; ++g) {
        const MapGrid grid = RandomGrid(rng);
        const Vec2 origin = grid.OriginPosition().XY();
        for (int p = 0; p < 8; ++p) {
            const std::vector<Vec2> outline = RandomOutline(rng, grid);
            const std::vector<PathNodeLevelLock> fast = MapColliders::FindClosedCells(
                outline, grid.Width(), grid.Height(), grid.CellSize(), origin, {1, 3});
            const std::vector<PathNodeLevelLock> plain = reference::FindClosedCellsThread(
                outline, grid.Width(), grid.Height(), grid.CellSize(), origin, {1, 3});
            // Compares whole vectors, so cells, locks and order must all agree.
            ASSERT_EQ(fast, plain) << "grid " << g << " outline " << p;
            cells += fast.size();
        }
    }
    // Outlines that miss the grid give two empty lists, which match trivially. The total shows
    // that enough cells were really compared.
    EXPECT_GT(cells, 2000u);
}

TEST(GridMappingEquivalenceTest, SameLocksInEveryCellAsThePlainMapping) {
    std::mt19937 rng(7);
    auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto whole = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    for (int g = 0; g < 40; ++g) {
        MapGrid fastGrid = RandomGrid(rng);
        // Same size, cell and origin as the fast grid, so equal indices mean the same place in
        // both.
        MapGrid plainGrid(fastGrid.Width(), fastGrid.Height(), fastGrid.CellSize(), fastGrid.OriginPosition(),
                          1, 1);
        const Vec2 lo = fastGrid.GetWorldPosition2(-1, -1),
                   hi = fastGrid.GetWorldPosition2(fastGrid.Width() + 1, fastGrid.Height() + 1);
        // Owns the shapes that the sampled obstacles refer to, so it has to outlive the mapping.
        // Holding them by pointer keeps their addresses when the vector grows.
        std::vector<std::unique_ptr<ObstacleShape>> shapes;
        std::vector<MapObstacle> obstacles;
        for (int o = 0; o < 12; ++o) {
            const int lockMin = whole(0, 3);
            // One obstacle in four gets 0..0. The others start at 0 to 3 and span up to two levels
            // more, so overlapping obstacles often bring different locks to one cell.
            const Int2 lock = whole(0, 3) == 0 ? Int2(0, 0) : Int2(lockMin, lockMin + whole(0, 2));
            const bool trigger = whole(0, 9) == 0;
            switch (whole(0, 2)) {
                case 0:
                    obstacles.push_back(MapObstacle::Polygon(RandomOutline(rng, fastGrid), lock, trigger));
                    break;
                case 1:
                    shapes.push_back(
                        std::make_unique<test::CircleShape>(Vec2(real(lo.x, hi.x), real(lo.y, hi.y)),
                                                            real(0.0f, 2.0f) * fastGrid.CellSize() * 3));
                    obstacles.push_back(MapObstacle::Sampled(*shapes.back(), lock, trigger));
                    break;
                default: {
                    // The second corner is never below or left of the first, but a side may be
                    // close to zero.
                    const Vec2 a(real(lo.x, hi.x), real(lo.y, hi.y));
                    shapes.push_back(std::make_unique<test::BoxShape>(a, a + Vec2(real(0, 3), real(0, 3))));
                    obstacles.push_back(MapObstacle::Sampled(*shapes.back(), lock, trigger));
                }
            }
        }
        GridMapping mapping(fastGrid, obstacles, true);
        // Waits for the workers, since merging has to come after all of them are done.
        while (!mapping.AllThreadComplete()) {
        }
        mapping.MergeInto(fastGrid);
        // Takes the same obstacles in the same order, so a difference can only come from the
        // mapping.
        reference::MapCollidersToGrid(obstacles, plainGrid);
        for (int x = 0; x < fastGrid.Width(); ++x)
            for (int y = 0; y < fastGrid.Height(); ++y) {
                // Every cell is compared, including those no obstacle touched, so a lock set in
                // the wrong place is found as well.
                const PathNode& a = fastGrid.GetCell(x, y)->pathNode;
                const PathNode& b = plainGrid.GetCell(x, y)->pathNode;
                ASSERT_EQ(Int2(a.LevelLockMin, a.LevelLockMax), Int2(b.LevelLockMin, b.LevelLockMax))
                    << "grid " << g << " cell " << x << ", " << y;
            }
    }
}

}  // namespace
