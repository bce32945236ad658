/*
 * Checks MapColliders from the bottom up: the segment test, the search for cells whose diagonals
 * an outline crosses, and the spreading of that search over workers. FindClosedCells returns its
 * cells directly, so it supplies the expected values for the threaded runs. There, outlines are
 * first collected, then sent out by Launch or by the next AllThreadComplete, and their cells
 * gathered in Result. With the ordered flag set the cells come in a fixed order; without it only
 * each outline's block stays whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "map/MapColliders.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace rv;
using platform::Int2;
using platform::Vec2;

namespace {

// Both segments must be crossed away from their ends, by a margin of 0.00001 of their length. On
// the segment of 100000 the crossing at x = 1 lies at 1 / 100000 = 0.00001, just on the margin,
// which counts only when inclusive. At 200000 it is 0.000005 and counts in neither mode. Parallel
// and zero-length segments have no single crossing and give false.
TEST(MapCollidersTest, SegmentTestEndPointsAndParallels) {
    struct Case {
        const char* name;
        Vec2 a1, a2, b1, b2;
        bool inclusive, exclusive;
    };
    const Case cases[] = {
        {"crossing in the middle", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true, true},
        {"touching at the second's end", {0, 0}, {2, 0}, {1, 0}, {1, 1}, false, false},
        {"touching at the first's end", {1, 0}, {1, 1}, {0, 0}, {2, 0}, false, false},
        {"sharing an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, false},
        {"crossing exactly at the margin", {0, 0}, {100000, 0}, {1, -1}, {1, 1}, true, false},
        {"crossing inside the margin", {0, 0}, {200000, 0}, {1, -1}, {1, 1}, false, false},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, false},
        {"collinear and overlapping", {0, 0}, {2, 2}, {1, 1}, {3, 3}, false, false},
        {"apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, false},
        {"zero length", {1, 1}, {1, 1}, {0, 2}, {2, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapColliders::AreLinesIntersecting(c.a1, c.a2, c.b1, c.b2, true), c.inclusive) << c.name;
        EXPECT_EQ(MapColliders::AreLinesIntersecting(c.a1, c.a2, c.b1, c.b2, false), c.exclusive) << c.name;
    }
}

std::vector<PathNodeLevelLock> Cells(const std::vector<Vec2>& outline, Int2 lock = {1, 2}) {
    // 4 x 4 cells of 1 with the origin at (0, 0).
    return MapColliders::FindClosedCells(outline, 4, 4, 1.0f, {0.0f, 0.0f}, lock);
}

TEST(MapCollidersTest, OnlyCellsWhoseDiagonalsTheOutlineCrossesAreFound) {
    EXPECT_TRUE(Cells({{1, 1}, {3, 1}, {3, 3}, {1, 3}}).empty())
        << "edges on cell borders touch diagonals only at their ends, and inner cells are not crossed";
    // Edges through cell centres; the corners sit on diagonal crossings at the edges' ends.
    EXPECT_EQ(Cells({{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}}, {2, 4}),
              (std::vector<PathNodeLevelLock>{{0, 1, 2, 4}, {1, 0, 2, 4}, {1, 2, 2, 4}, {2, 1, 2, 4}}))
        << "column by column; the inner cell (1, 1) stays walkable";
    EXPECT_TRUE(Cells({}).empty());
    EXPECT_TRUE(Cells({{1.5f, 1.5f}}).empty());
    EXPECT_TRUE(Cells({{1.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 1.5f}}).empty()) << "no two distinct points";
}

TEST(MapCollidersTest, ACellIsFoundOncePerCrossingEdge) {
    // The two long edges cross cell (0, 0)'s diagonals. The closing edge at x = 0.2 runs from y
    // 0.7 to 0.5, between the diagonals at 0.2 and 0.8, so the count is 2, not 3. An edge that
    // crosses both diagonals counts once.
    const std::vector<PathNodeLevelLock> cells = Cells({{0.2f, 0.5f}, {3.8f, 0.6f}, {0.2f, 0.7f}});
    EXPECT_EQ(std::count(cells.begin(), cells.end(), PathNodeLevelLock(0, 0, 1, 2)), 2);
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(),
                               [](const auto& a, const auto& b) { return a.position < b.position; }));
}

std::vector<Vec2> Square(float x, float y, float side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

// 40 x 40 cells of 0.5 from (-3, -7).
constexpr int SIDE = 40;
constexpr float CELL = 0.5f;
const Vec2 ORIGIN{-3.0f, -7.0f};

std::vector<PathNodeLevelLock> Alone(const std::vector<Vec2>& outline, Int2 lock) {
    return MapColliders::FindClosedCells(outline, SIDE, SIDE, CELL, ORIGIN, lock);
}

TEST(MapCollidersTest, LaunchesUseAtMostTheWorkerCountAndCompleteInTheFirstOrderedTest) {
    struct Case {
        const char* name;
        // Empty: no engine.
        std::optional<int> engineWorkers;
        int limit;
    };
    const Case cases[] = {
        {"without an engine", std::nullopt, MapColliders::MAX_THREADS},
        {"on an engine with three workers", 3, 3},
        {"on an engine with one worker", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declaration order matters: locals are destroyed in reverse, so colliders goes first,
        // then the engine, then the directory the engine was given.
        test::ScratchDir data;
        std::unique_ptr<platform::Engine> engine;
        if (c.engineWorkers) {
            platform::EngineConfig config;
            config.dataDir = data.Path();
            config.workers = *c.engineWorkers;
            engine = std::make_unique<platform::Engine>(config);
        }
        auto colliders = std::make_unique<MapColliders>(SIDE, SIDE, CELL, ORIGIN, true);
        std::vector<PathNodeLevelLock> expected;
        // Each outline gets its own lock {i, i + 1}, so cells of different outlines can't be
        // confused. Positions repeat after 25: i = 26 lies where i = 1 did, at (-2, -6.3), and
        // differs only in its lock.
        auto add = [&](int i) {
            const std::vector<Vec2> outline = Square(-2.7f + 0.7f * (i % 25), -6.6f + 0.3f * (i % 25), 1.3f);
            colliders->StartThreadToFindClosedCells(outline, {i, i + 1});
            std::vector<PathNodeLevelLock> mine = Alone(outline, {i, i + 1});
            ASSERT_FALSE(mine.empty());
            // The most recently completed outline's cells come first.
            expected.insert(expected.begin(), mine.begin(), mine.end());
        };
        for (int i = 0; i < 25; ++i)
            add(i);
        EXPECT_EQ(colliders->WaitingOutlines(), 25u);
        EXPECT_EQ(colliders->TasksStarted(), 0) << "nothing out before the launch";
        colliders->Launch();
        EXPECT_EQ(colliders->WaitingOutlines(), 0u);
        EXPECT_EQ(colliders->TasksStarted(), c.limit * MapColliders::BANDS_PER_THREAD)
            << "tasks per band, not per outline";
        EXPECT_TRUE(colliders->AllThreadComplete()) << "ordered: the first test waits for every band";
        EXPECT_LE(colliders->Threads(), static_cast<size_t>(c.limit));
        EXPECT_EQ(colliders->TasksFinished(), colliders->TasksStarted());
        EXPECT_EQ(colliders->OutlinesCompleted(), 25);
        EXPECT_EQ(colliders->Result(), expected)
            << "the bands of each outline put together, in outline order";

        // Outlines added later go out with the next test and complete after the first ones.
        for (int i = 25; i < 30; ++i)
            add(i);
        // No Launch this time: the test itself sends the waiting outlines out, and their cells go
        // before the earlier ones.
        EXPECT_TRUE(colliders->AllThreadComplete());
        EXPECT_EQ(colliders->OutlinesCompleted(), 30);
        EXPECT_EQ(colliders->Result(), expected);
        EXPECT_LE(colliders->Threads(), static_cast<size_t>(c.limit));
    }
}

TEST(MapCollidersTest, FreeOrderCompletionsKeepEachWorkersCellsTogether) {
    MapColliders colliders(SIDE, SIDE, CELL, ORIGIN, false);
    std::vector<PathNodeLevelLock> expected;
    for (int i = 0; i < 14; ++i) {
        const std::vector<Vec2> outline = Square(-2.9f + 1.1f * i, -6.9f + 1.3f * i, 2.1f);
        colliders.StartThreadToFindClosedCells(outline, {i, i});
        const std::vector<PathNodeLevelLock> mine = Alone(outline, {i, i});
        expected.insert(expected.end(), mine.begin(), mine.end());
    }
    while (!colliders.AllThreadComplete()) {
    }
    std::vector<PathNodeLevelLock> got = colliders.Result();
    // Each worker's lock is its own, so runs of one lock are one worker's block.
    std::vector<int> blockOrder;
    for (const PathNodeLevelLock& c : got)
        if (blockOrder.empty() || blockOrder.back() != c.levelLock.x)
            blockOrder.push_back(c.levelLock.x);
    // Were the cells of one outline split by another's, its lock would open a second run and the
    // count would be 15 or more.
    EXPECT_EQ(blockOrder.size(), 14u);
    auto byAll = [](const PathNodeLevelLock& a, const PathNodeLevelLock& b) {
        return std::tie(a.levelLock, a.position) < std::tie(b.levelLock, b.position);
    };
    // Completion order is free, so both lists are sorted by lock and then position before they are
    // compared.
    std::stable_sort(got.begin(), got.end(), byAll);
    std::stable_sort(expected.begin(), expected.end(), byAll);
    EXPECT_EQ(got, expected);
}

TEST(MapCollidersTest, WithoutPolygonsTheFirstTestSucceeds) {
    MapColliders colliders(SIDE, SIDE, CELL, ORIGIN, true);
    // Nothing was added, so there is nothing to wait for and no Launch is needed.
    EXPECT_TRUE(colliders.AllThreadComplete());
    EXPECT_TRUE(colliders.Result().empty());
}

TEST(MapCollidersTest, AnOwnerLeavingEarlyStopsAndJoinsItsWorkers) {
    platform::Log::Instance().SetEcho(false);
    // The log is one shared instance, so it is emptied first and the count at the end covers only
    // this test.
    platform::Log::Instance().Clear();
    for (bool ordered : {true, false}) {
        // Far-away points make every worker test every cell of a large grid: slow on purpose.
        std::vector<Vec2> far;
        for (int k = 0; k < 200; ++k)
            far.push_back({1.0e7f + 1000.0f * k, -1.0e7f + 700.0f * (k % 7)});
        // 1500 x 1500 is 2.25 million cells, and 200 edges make that 450 million pairs of cell and
        // edge per outline, so the workers are very likely still busy when the owner goes.
        auto colliders = std::make_unique<MapColliders>(1500, 1500, 0.1f, ORIGIN, ordered);
        for (int i = 0; i < 30; ++i)
            colliders->StartThreadToFindClosedCells(far, {1, 1});
        colliders->Launch();
        EXPECT_LE(colliders->Threads(), static_cast<size_t>(MapColliders::MAX_THREADS));
        colliders.reset();  // cancels, drops late results, joins
    }
    EXPECT_EQ(platform::Log::Instance().Lines().size(), 0u);
}

}  // namespace
