/*
 * Checks how physics colliders become map obstacles. A polygon is turned into world points, while
 * other colliders become shapes that the grid mapping samples point by point. The expected values
 * are worked out by hand or come from a plain geometric shape.
 */
#include <gtest/gtest.h>

#include "TestShapes.h"
#include "map/ColliderObstacles.h"
#include "map/GridMapping.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "support/TestEngine.h"

using namespace rv;
using platform::Int2;
using platform::Vec2;

namespace {

class MapColliderObstaclesTest : public test::EngineTest {};

// Offset, scale, rotation and position apply in that order. Point (1, 0) becomes (1.5, 0) with the
// offset, (3, 0) scaled, (0, 3) turned by 90 degrees and (2, 0) once moved.
TEST_F(MapColliderObstaclesTest, PolygonPointsTakeTheOffsetThenTheObjectsPlacement) {
    platform::GameObject& wall = S().CreateObject("wall");
    wall.SetPosition(Vec2(2.0f, -3.0f));
    wall.SetRotation(90.0f);
    wall.SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& polygon = wall.AddComponent<platform::PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
    polygon.SetOffset({0.5f, 0.0f});
    const std::vector<Vec2> world = ColliderObstacles::ConvertPolygonColliderPointsToWorldPoints(polygon);
    const Vec2 expected[] = {{2.0f, -2.0f}, {2.0f, 0.0f}, {0.0f, -2.0f}};
    ASSERT_EQ(world.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(world[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(world[i].y, expected[i].y, 1e-5f) << i;
    }

    ColliderObstacles obstacles;
    obstacles.Add(polygon, {1, 3});
    ASSERT_EQ(obstacles.Obstacles().size(), 1u);
    EXPECT_EQ(obstacles.Obstacles()[0].kind, MapObstacle::Kind::polygon);
    EXPECT_EQ(obstacles.Obstacles()[0].levelLock, Int2(1, 3));
}

TEST_F(MapColliderObstaclesTest, OtherCollidersAreSampledThroughThePhysicsPointTest) {
    platform::GameObject& rock = S().CreateObject("rock");
    rock.SetPosition(Vec2(2.5f, 1.5f));
    auto& circle = rock.AddComponent<platform::CircleCollider>(0.7f);
    platform::GameObject& zone = S().CreateObject("zone");
    auto& trigger = zone.AddComponent<platform::BoxCollider>();
    trigger.SetTrigger(true);
    // Steps once so that the new colliders are in the physics world before they are sampled.
    Frames(1);

    ColliderObstacles obstacles;
    obstacles.Add(circle, {0, 0});
    obstacles.Add(trigger, {0, 0});
    // The trigger is kept and flagged, not dropped.
    ASSERT_EQ(obstacles.Obstacles().size(), 2u);
    EXPECT_EQ(obstacles.Obstacles()[0].kind, MapObstacle::Kind::sampled);
    EXPECT_TRUE(obstacles.Obstacles()[1].isTrigger);

    const MapGrid grid(6, 6, 0.5f, {0, 0, 0}, 3, 3);
    const test::CircleShape same({2.5f, 1.5f}, 0.7f);
    const auto cells = GridMapping::MapGenericColliderToGrid(*obstacles.Obstacles()[0].shape, grid, {0, 0});
    // Without this, two empty results would count as equal.
    EXPECT_FALSE(cells.empty());
    EXPECT_EQ(cells, GridMapping::MapGenericColliderToGrid(same, grid, {0, 0}));
}

}  // namespace
