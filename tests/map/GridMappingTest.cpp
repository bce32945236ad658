/*
 * Checks how obstacles become level locks on the path nodes of a small grid. The first tests need
 * no engine: they poll a GridMapping until its workers are done and merge it into the grid, or
 * call the sampling function directly and compare its cell list. The later ones run a mapping as a
 * routine on a Mapper component, where the frame of the callback matters. The polygon count must
 * be set before the first frame, as Start reads it there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TestShapes.h"
#include "map/GridMapping.h"
#include "map/MapCollidersToGrid.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace rv;
using platform::Int2;
using platform::Vec2;

namespace {

// 8 x 8 cells of 1 from (0, 0).
std::unique_ptr<MapGrid> Grid() {
    return std::make_unique<MapGrid>(8, 8, 1.0f, platform::Vec3(0, 0, 0), 8, 8);
}

// Crosses the diagonals of cells (1..3, 2) and (2, 1..3).
std::vector<Vec2> Cross() {
    // The first and fourth edges run through (2.5, 2.5), the centre of cell (2, 2), so the tests
    // read the lock there.
    return {{1.5f, 2.5f}, {3.5f, 2.5f}, {2.5f, 2.5f}, {2.5f, 1.5f}, {2.5f, 3.5f}};
}

Int2 LockAt(const MapGrid& g, int x, int y) {
    const PathNode& n = g.GetCell(x, y)->pathNode;
    return {n.LevelLockMin, n.LevelLockMax};
}

// Polls without pause until the workers are done and only then merges, since the locks come from
// the finished results.
void MapNow(MapGrid& grid, const std::vector<MapObstacle>& obstacles) {
    GridMapping mapping(grid, obstacles, true);
    while (!mapping.AllThreadComplete()) {
    }
    mapping.MergeInto(grid);
}

// Merging depends on order: (0, 0) followed by (3, 5) gives (3, 5), but (3, 5) followed by (0, 0)
// gives (0, 5). Where two blocking obstacles meet in cell (2, 2), its lock therefore tells which
// was merged first.
TEST(GridMappingTest, SampledObstaclesMergeBeforePolygonsAndNewerPolygonsFirst) {
    const test::BoxShape box({2.2f, 2.2f}, {2.8f, 2.8f});  // the centre of cell (2, 2) only
    struct Case {
        const char* name;
        std::vector<MapObstacle> obstacles;
        Int2 merged;
    };
    const Case cases[] = {
        {"sampled (0, 0), polygon (3, 5)",
         {MapObstacle::Sampled(box, {0, 0}), MapObstacle::Polygon(Cross(), {3, 5})},
         {3, 5}},
        {"polygon (3, 5), sampled (0, 0): sampled still first",
         {MapObstacle::Polygon(Cross(), {3, 5}), MapObstacle::Sampled(box, {0, 0})},
         {3, 5}},
        {"sampled (3, 5), polygon (0, 0)",
         {MapObstacle::Sampled(box, {3, 5}), MapObstacle::Polygon(Cross(), {0, 0})},
         {0, 5}},
        {"polygons (3, 5) then (0, 0): the later completes later, merges first",
         {MapObstacle::Polygon(Cross(), {3, 5}), MapObstacle::Polygon(Cross(), {0, 0})},
         {3, 5}},
        {"polygons (0, 0) then (3, 5)",
         {MapObstacle::Polygon(Cross(), {0, 0}), MapObstacle::Polygon(Cross(), {3, 5})},
         {0, 5}},
        {"a trigger never blocks",
         {MapObstacle::Polygon(Cross(), {3, 5}), MapObstacle::Sampled(box, {0, 0}, true)},
         {3, 5}},
    };
    for (const Case& c : cases) {
        auto grid = Grid();
        MapNow(*grid, c.obstacles);
        EXPECT_EQ(LockAt(*grid, 2, 2), c.merged) << c.name;
    }
}

TEST(GridMappingTest, SamplingAsksTheFivePointsOfEveryCellTheShapeReaches) {
    auto grid = Grid();
    // Reaches the corners shared by cells (4..5, 4..5) and the centre of none.
    const test::CircleShape circle({5.0f, 5.0f}, 0.1f);
    // Cell (4, 4) has its corner (5, 5) inside the circle, while its centre (4.5, 4.5) is about
    // 0.71 away, far beyond the radius of 0.1. The cells come column by column.
    std::vector<PathNodeLevelLock> cells = GridMapping::MapGenericColliderToGrid(circle, *grid, {0, 0});
    EXPECT_EQ(cells,
              (std::vector<PathNodeLevelLock>{{4, 4, 0, 0}, {4, 5, 0, 0}, {5, 4, 0, 0}, {5, 5, 0, 0}}));
    MapNow(*grid, {MapObstacle::Sampled(circle, {0, 0})});
    EXPECT_FALSE(grid->GetCell(4, 4)->pathNode.IsWalkableOnLevel(0));
    EXPECT_TRUE(grid->GetCell(4, 4)->pathNode.IsWalkableOnLevel(1)) << "no lock properties: level 0 only";
    EXPECT_TRUE(
        GridMapping::MapGenericColliderToGrid(test::CircleShape({50.0f, 5.0f}, 1.0f), *grid, {0, 0}).empty());
}

TEST(GridMappingTest, ShapesOnGridLinesAndOverTheEdgesReachEveryCellTheyTouch) {
    auto grid = Grid();
    using Cells = std::vector<PathNodeLevelLock>;
    struct Case {
        const char* name;
        test::BoxShape box;
        Cells cells;
    };
    // The first box touches cell (1, 1) only at the point (2, 2), and that is enough: points on
    // the outline count. The other two boxes have a corner on a cell centre, (6.5, 6.5) and (0.5,
    // 0.5), and the part outside the grid adds no cells.
    const Case cases[] = {
        {"edges on grid lines: the corners of the cells beside them",
         test::BoxShape({2.0f, 2.0f}, {3.0f, 3.0f}),
         {{1, 1, 0, 0},
          {1, 2, 0, 0},
          {1, 3, 0, 0},
          {2, 1, 0, 0},
          {2, 2, 0, 0},
          {2, 3, 0, 0},
          {3, 1, 0, 0},
          {3, 2, 0, 0},
          {3, 3, 0, 0}}},
        {"past the top right: the last column and row",
         test::BoxShape({6.5f, 6.5f}, {20.0f, 20.0f}),
         {{6, 6, 0, 0}, {6, 7, 0, 0}, {7, 6, 0, 0}, {7, 7, 0, 0}}},
        {"past the bottom left", test::BoxShape({-9.0f, -9.0f}, {0.5f, 0.5f}), {{0, 0, 0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridMapping::MapGenericColliderToGrid(c.box, *grid, {0, 0}), c.cells) << c.name;
}

class GridMappingRoutineTest : public test::EngineTest {};

// Records when the mapping ends. The callback holds its own share of done, so a test can keep the
// flag after the component is gone. The routine gets a raw pointer to grid and must not outlive
// this component.
struct Mapper : platform::Component {
    std::unique_ptr<MapGrid> grid = Grid();
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    std::vector<Vec2> outline = Cross();
    int polygons = 0;
    int completedAtFrame = -1;
    int frame = 0;

    void Start() override {
        std::vector<MapObstacle> obstacles;
        for (int i = 0; i < polygons; ++i)
            obstacles.push_back(MapObstacle::Polygon(outline, {1, 2}));
        StartRoutine(MapCollidersToGrid(std::move(obstacles), grid.get(), [this, d = done] {
            completedAtFrame = frame;
            *d = true;
        }));
    }
    void Update() override { ++frame; }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Mapper>(); }
};

TEST_F(GridMappingRoutineTest, WithoutPolygonsTheMappingCompletesOneFrameLater) {
    Mapper& m = S().CreateObject("map").AddComponent<Mapper>();
    Frames(1);  // started in this frame's first-frame hooks
    EXPECT_FALSE(*m.done) << "the first test comes a frame after the start";
    Frames(1);
    EXPECT_TRUE(*m.done);
}

TEST_F(GridMappingRoutineTest, NPolygonsCompleteOnTheFirstTestAndBlockTheirCells) {
    Mapper& m = S().CreateObject("map").AddComponent<Mapper>();
    m.polygons = 12;
    Frames(1);
    EXPECT_EQ(m.completedAtFrame, -1) << "the first test comes a frame after the start";
    Frames(1);
    // Start and the first Update make up frame 1. The routine goes on in the second frame, after
    // Update has raised the count to 2.
    EXPECT_EQ(m.completedAtFrame, 2) << "headless, the first test waits for every worker";
    EXPECT_EQ(LockAt(*m.grid, 2, 2), Int2(1, 2));
    EXPECT_EQ(LockAt(*m.grid, 5, 5), Int2(0, 0));
}

TEST_F(GridMappingRoutineTest, LeavingTheSceneMidwayEndsTheMappingWithoutCompleting) {
    E().RegisterScene("other", [](platform::Scene&) {});
    Mapper& m = S().CreateObject("map").AddComponent<Mapper>();
    m.polygons = 40;
    // Shares the flag before the scene goes, as m refers to a component that dies with it.
    std::shared_ptr<bool> done = m.done;
    Frames(1);
    E().LoadScene("other");  // the routine ends with its object, its workers joined
    Frames(3);
    EXPECT_FALSE(*done);
}

}  // namespace
