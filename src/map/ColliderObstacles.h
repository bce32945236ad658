// The map's obstacle colliders turned into what the grid mapping reads, on the main thread:
// polygon colliders become world outlines, every other collider a point query on the
// collider itself. Keeps the queries alive for as long as the obstacles are used.
#pragma once

#include <memory>
#include <vector>

#include "map/ColliderShapeQuery.h"
#include "map/MapObstacle.h"
#include "platform/math/Int2.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PolygonCollider.h"

namespace rv {

class ColliderObstacles {
public:
    ColliderObstacles() = default;
    ColliderObstacles(const ColliderObstacles&) = delete;
    ColliderObstacles& operator=(const ColliderObstacles&) = delete;

    // In mapping order; `levelLock` is (level_lock_min, level_lock_max) of the collider's
    // parent, (0, 0) when it has none. Triggers are kept and marked: they never block.
    void Add(const platform::Collider& collider, platform::Int2 levelLock);
    const std::vector<MapObstacle>& Obstacles() const { return obstacles; }

    // The polygon's first outline: each point plus the collider's offset, carried into world
    // coordinates by its object's placement.
    static std::vector<platform::Vec2> ConvertPolygonColliderPointsToWorldPoints(
        const platform::PolygonCollider& polygon);

private:
    std::vector<std::unique_ptr<ColliderShapeQuery>> queries;
    std::vector<MapObstacle> obstacles;
};

}  // namespace rv
