/*
 * Runs the A* search on small tables drawn as text and checks its costs, its choice among equal
 * paths, its step distances and its neighbour order. A path comes back from the end cell to the
 * first cell, so the front entry carries the total cost. The search writes its state into the
 * table it is given, which is why tests that compare searches build a new table for each.
 */
#include <gtest/gtest.h>

#include "MapTestHelpers.h"
#include "map/Pathfinding.h"

using namespace rv;
using platform::Int2;

namespace {

// In the picture the last string is row y = 0, so start and end count up from the bottom. Costs
// are in steps of 10 straight and 14 diagonal.
struct PathCase {
    const char* name;
    std::vector<std::string> picture;
    Int2 start;
    Int2 end;
    int level;
    // -1: no path.
    int cost;
    // The search's first cell (the path's last entry), when there is a path.
    Int2 firstCell;
};

// Both ends are read from the table, so they must lie inside it; the test for cells outside calls
// FindPath directly.
std::vector<PathNode> Find(PathNodeTable& table, Int2 start, Int2 end, int level) {
    return Pathfinding().FindPath(table.At(start), table.At(end), table, level);
}

TEST(PathfindingTest, CasesOfStartEndAndObstacles) {
    // When the start is blocked, the cost counts from the cell the search really begins at: from
    // (1, 2) around the blocked (1, 1) to (1, 0) is two diagonals, 28. The wall case climbs from
    // (0, 0) to (2, 3) for 38 and comes down for another 38, making 76. Diagonal steps may pass
    // between two blocked cells.
    const PathCase cases[] = {
        {"start is end", {"...", "...", "..."}, {1, 1}, {1, 1}, 1, 0, {1, 1}},
        {"start is end and blocked", {"...", ".#.", "..."}, {1, 1}, {1, 1}, 1, -1, {}},
        {"blocked start begins above, before below", {"...", ".#.", "..."}, {1, 1}, {1, 0}, 1, 28, {1, 2}},
        {"blocked start with the cell above blocked begins below",
         {".#.", ".#.", "..."},
         {1, 1},
         {2, 0},
         1,
         10,
         {1, 0}},
        {"blocked start and all neighbours", {"###", "###", "###", "..."}, {1, 2}, {0, 0}, 1, -1, {}},
        {"end blocked", {"....", "...#", "...."}, {0, 0}, {3, 1}, 1, -1, {}},
        {"end walled in", {"....#.", "....#.", "....##", "......"}, {0, 0}, {5, 3}, 1, -1, {}},
        {"diagonal between two blocked cells", {".#", "#."}, {0, 1}, {1, 0}, 1, 14, {0, 1}},
        {"around a wall", {".....", "..#..", "..#..", "..#.."}, {0, 0}, {4, 0}, 1, 76, {0, 0}},
        {"a level above every lock walks straight through",
         {".....", "..#..", "..#..", "..#.."},
         {0, 0},
         {4, 0},
         4,
         40,
         {0, 0}},
        {"a lock of one level blocks that level only",
         {"..2..", "..2..", "..2.."},
         {0, 0},
         {4, 0},
         3,
         40,
         {0, 0}},
        {"no lock still blocks level 0", {"...", "..."}, {0, 0}, {2, 1}, 0, -1, {}},
    };
    for (const PathCase& c : cases) {
        PathNodeTable table = test::TableFromPicture(c.picture);
        const std::vector<PathNode> path = Find(table, c.start, c.end, c.level);
        // Cases without a path leave firstCell at its default, so it must not be compared.
        if (c.cost < 0) {
            EXPECT_TRUE(path.empty()) << c.name;
            continue;
        }
        // PathFault reports nothing for an empty path, so this has to be ruled out before that
        // check means anything.
        ASSERT_FALSE(path.empty()) << c.name;
        EXPECT_EQ(path.front().Position(), c.end) << c.name;
        EXPECT_EQ(path.front().gCost, c.cost) << c.name;
        EXPECT_EQ(path.back().Position(), c.firstCell) << c.name;
        EXPECT_EQ(test::PathFault(path, table, c.level), "") << c.name;
    }
}

TEST(PathfindingTest, EqualSearchesGiveEqualPaths) {
    const std::vector<std::string> open(12, std::string(12, '.'));
    PathNodeTable a = test::TableFromPicture(open);
    PathNodeTable b = test::TableFromPicture(open);
    std::vector<Int2> pa, pb;
    for (const PathNode& n : Find(a, {0, 0}, {11, 5}, 1))
        pa.push_back(n.Position());
    for (const PathNode& n : Find(b, {0, 0}, {11, 5}, 1))
        pb.push_back(n.Position());
    EXPECT_EQ(pa, pb);
    // The longer axis needs 11 steps, and the start cell makes 12 entries.
    EXPECT_EQ(pa.size(), 12u);
}

// Among paths of equal cost the heap takes the lower h, then the earlier pushed cell. The
// cells a creature walks follow from it, and the scripted level runs rely on them.
TEST(PathfindingTest, EqualCostPathsAreChosenByLowerHThenEarlierPush) {
    const std::vector<std::string> open(4, std::string(6, '.'));
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        Int2 start, end;
        std::vector<Int2> cells;
    };
    // In the first case (1, 1) has g 14 and h 44, while (1, 0) has g 10 and h 48. Both total 58,
    // so the lower h picks the diagonal. At the post, (2, 2) and (2, 0) tie on g 24 and h 34; the
    // upper cell comes earlier in the neighbour order, so it is pushed first and wins.
    const Case cases[] = {
        {"lower h: the diagonal steps first",
         open,
         {0, 0},
         {5, 2},
         {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 1}, {0, 0}}},
        {"lower h: the diagonal steps first, heading down",
         open,
         {0, 3},
         {5, 0},
         {{5, 0}, {4, 0}, {3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {"earlier push: over the post, not under it",
         {"......", "......", "..#...", "......"},
         {0, 1},
         {5, 1},
         {{5, 1}, {4, 1}, {3, 1}, {2, 2}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        PathNodeTable table = test::TableFromPicture(c.picture);
        std::vector<Int2> cells;
        // Collects the walked cells only for the failure message.
        std::string walked;
        for (const PathNode& n : Find(table, c.start, c.end, 1)) {
            cells.push_back(n.Position());
            walked += " (" + std::to_string(n.X()) + ", " + std::to_string(n.Y()) + ")";
        }
        EXPECT_EQ(cells, c.cells) << c.name << ":" << walked;
    }
}

TEST(PathfindingTest, FindDistanceIsOctileInStepCosts) {
    struct Case {
        Int2 a, b;
        int distance;
    };
    // The shorter axis is covered by diagonals and the rest by straight steps: (5, 2) gives 2 x 14
    // + 3 x 10 = 58, and (-2, 1) to (1, -3) gives 3 x 14 + 10 = 52.
    for (const Case& c : {Case{{0, 0}, {5, 2}, 58}, Case{{0, 0}, {0, 0}, 0}, Case{{3, 3}, {0, 0}, 42},
                          Case{{-2, 1}, {1, -3}, 52}, Case{{0, 0}, {0, 1}, 10}, Case{{0, 0}, {1, 1}, 14}}) {
        EXPECT_EQ(Pathfinding::FindDistance(c.a, c.b), c.distance)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        EXPECT_EQ(Pathfinding::FindDistance(c.b, c.a), c.distance);
    }
}

TEST(PathfindingTest, NeighboursInFixedOrderWithoutThoseOutside) {
    const PathNodeTable table(3, 3);
    auto positions = [&](Int2 p) {
        std::vector<Int2> out;
        for (const PathNode& n : Pathfinding::GetNeighbours(p, table))
            out.push_back(n.Position());
        return out;
    };
    // Above and below come first, then the right column and the left column, each from top to
    // bottom. This order decides which of two equal cells is pushed first, so changing it changes
    // the paths.
    EXPECT_EQ(positions({1, 1}),
              (std::vector<Int2>{{1, 2}, {1, 0}, {2, 2}, {2, 1}, {2, 0}, {0, 2}, {0, 1}, {0, 0}}));
    // At a corner the remaining neighbours keep their relative order.
    EXPECT_EQ(positions({0, 0}), (std::vector<Int2>{{0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(positions({2, 2}), (std::vector<Int2>{{2, 1}, {1, 2}, {1, 1}}));
}

TEST(PathfindingTest, SearchResetsTheTableAndReturnsCopies) {
    PathNodeTable table = test::TableFromPicture({"....", "...."});
    table.At({3, 0}).gCost = 5;  // stale state from whoever made the copy
    // The stale link points outside this 4 x 2 table, so following it would leave the table.
    table.At({3, 0}).SetPrevNodePosition({9, 9});
    std::vector<PathNode> path = Find(table, {0, 0}, {2, 1}, 1);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path.front(), table.At({2, 1}));
    EXPECT_FALSE(table.At({3, 0}).HasPrevNode);
    // Changing the returned node must not reach the table, which shows that the path holds copies.
    path.front().gCost = 1000;
    EXPECT_NE(table.At({2, 1}).gCost, 1000);
}

TEST(PathfindingTest, StartOutsideTheTableFindsNothing) {
    PathNodeTable table(3, 3);
    // Valid indices run from 0 to 2. The first call has its start outside, the second its end, and
    // both give an empty path.
    EXPECT_TRUE(Pathfinding().FindPath(PathNode(5, 5), PathNode(0, 0), table, 1).empty());
    EXPECT_TRUE(Pathfinding().FindPath(PathNode(0, 0), PathNode(-1, 0), table, 1).empty());
}

}  // namespace
