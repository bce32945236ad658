/*
 * Sorts colliders into two kinds of obstacle, outlines for polygons and sampled queries for the
 * rest, appended in the order of the Add calls.
 */
#include "map/ColliderObstacles.h"

#include "platform/core/GameObject.h"

namespace rv {

using platform::Vec2;

void ColliderObstacles::Add(const platform::Collider& collider, platform::Int2 levelLock) {
    if (const auto* polygon = dynamic_cast<const platform::PolygonCollider*>(&collider)) {
        obstacles.push_back(MapObstacle::Polygon(ConvertPolygonColliderPointsToWorldPoints(*polygon),
                                                 levelLock, collider.IsTrigger()));
        return;
    }
    // Held by pointer because the obstacle refers to the query, whose address must survive growth
    // of the vector.
    queries.push_back(std::make_unique<ColliderShapeQuery>(collider));
    obstacles.push_back(MapObstacle::Sampled(*queries.back(), levelLock, collider.IsTrigger()));
}

std::vector<Vec2> ColliderObstacles::ConvertPolygonColliderPointsToWorldPoints(
    const platform::PolygonCollider& polygon) {
    std::vector<Vec2> world;
    const std::vector<Vec2>& points = polygon.Points();
    // The offset is in the object's local space, so it is added before the transform.
    world.reserve(points.size());
    for (Vec2 p : points)
        world.push_back(polygon.Owner().TransformPoint(p + polygon.Offset()));
    return world;
}

}  // namespace rv
