/*
 * Checks the state one cell brings to a path search: the range of levels it blocks, its link to
 * the previous cell and its costs, then the corner points and text of the grid cell that holds
 * such a node. The lock range includes both ends and starts as 0 to 0.
 */
#include <gtest/gtest.h>

#include <climits>

#include "map/GridCell.h"
#include "map/PathNode.h"

using namespace rv;

namespace {

// The locks are applied in list order; merged holds the resulting minimum in x and maximum in y.
struct MergeCase {
    std::vector<platform::Int2> locks;
    platform::Int2 merged;
};

TEST(MapPathNodeTest, LockMergeDependsOnOrderBecauseZeroAlsoMeansUnset) {
    const MergeCase cases[] = {
        {{{3, 5}, {0, 0}}, {0, 5}},
        {{{0, 0}, {3, 5}}, {3, 5}},
        {{{3, 5}, {2, 4}}, {2, 5}},
        {{{2, 4}, {3, 6}}, {2, 6}},
        {{{3, 5}, {3, 5}, {3, 5}}, {3, 5}},  // duplicates change nothing
        {{{3, 5}, {0, 0}, {3, 5}}, {3, 5}},  // ... but an interleaved one does
        {{}, {0, 0}},
    };
    for (const MergeCase& c : cases) {
        // The maximum only grows, while a minimum of 0 is replaced by whatever comes next: (3, 5),
        // (0, 0), (3, 5) takes the minimum from 3 to 0 and back to 3.
        PathNode node(4, 7);
        for (platform::Int2 l : c.locks)
            node.SetLevelLock(l.x, l.y);
        EXPECT_EQ(platform::Int2(node.LevelLockMin, node.LevelLockMax), c.merged)
            << c.locks.size() << " merges";
        EXPECT_EQ(node.Position(), platform::Int2(4, 7));
    }
}

TEST(MapPathNodeTest, WalkableOutsideTheLockRangeOnly) {
    PathNode open(0, 0);
    EXPECT_FALSE(open.IsWalkableOnLevel(0)) << "no lock still blocks level 0";
    EXPECT_TRUE(open.IsWalkableOnLevel(1));
    PathNode locked(0, 0);
    locked.SetLevelLock(2, 4);
    for (int level : {2, 3, 4})
        EXPECT_FALSE(locked.IsWalkableOnLevel(level)) << level;
    // Level 0 is walkable here because the lock moved the range from 0-0 to 2-4.
    for (int level : {0, 1, 5})
        EXPECT_TRUE(locked.IsWalkableOnLevel(level)) << level;
}

TEST(MapPathNodeTest, PrevNodeAndCosts) {
    PathNode n(1, 2);
    n.SetPrevNodePosition({3, 4});
    EXPECT_TRUE(n.HasPrevNode);
    EXPECT_EQ(n.PrevNodePosition, platform::Int2(3, 4));
    n.ResetPrevNodePosition();
    EXPECT_FALSE(n.HasPrevNode);
    // (0, 0) is also a real cell, so only HasPrevNode tells whether there is a link.
    EXPECT_EQ(n.PrevNodePosition, platform::Int2(0, 0));
    n.gCost = 30;
    n.hCost = 14;
    EXPECT_EQ(n.CalculatedFCost(), 44);
    n.gCost = INT_MAX;
    // hCost is still 14, so a plain sum would overflow a signed int, which is undefined in C++.
    EXPECT_EQ(n.CalculatedFCost(), INT_MAX) << "an unvisited node does not overflow";
}

TEST(MapPathNodeTest, CellPointsAndText) {
    GridCell cell(2, 3, {1.0f, -2.0f}, 0.5f);
    EXPECT_EQ(cell.X(), 2);
    EXPECT_EQ(cell.Y(), 3);
    EXPECT_EQ(cell.leftTop, platform::Vec2(1.0f, -1.5f));
    EXPECT_EQ(cell.rightTop, platform::Vec2(1.5f, -1.5f));
    EXPECT_EQ(cell.righBottom, platform::Vec2(1.5f, -2.0f));
    EXPECT_EQ(cell.center, platform::Vec2(1.25f, -1.75f));
    EXPECT_EQ(cell.ToString(), ".");
    cell.pathNode.SetLevelLock(0, 3);
    EXPECT_EQ(cell.ToString(), ".") << "a minimum of 0 reads as no lock";
    GridCell locked(0, 0, {}, 1.0f);
    locked.pathNode.SetLevelLock(2, 4);
    EXPECT_EQ(locked.ToString(), "2-4");
}

}  // namespace
