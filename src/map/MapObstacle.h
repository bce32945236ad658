// One map obstacle, as extracted from its collider on the main thread for the grid mapping:
// either a closed outline in world points (mapped on a worker) or a shape sampled at the cells'
// points, with the lock range of the collider's parent.
#pragma once

#include <utility>
#include <vector>

#include "map/ObstacleShape.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv {

struct MapObstacle {
    enum class Kind { polygon, sampled };

    static MapObstacle Polygon(std::vector<platform::Vec2> worldPoints, platform::Int2 levelLock,
                               bool isTrigger = false) {
        return {Kind::polygon, std::move(worldPoints), nullptr, levelLock, isTrigger};
    }
    // `shape` is only used while the mapping starts, on the caller's frame.
    static MapObstacle Sampled(const ObstacleShape& shape, platform::Int2 levelLock, bool isTrigger = false) {
        return {Kind::sampled, {}, &shape, levelLock, isTrigger};
    }

    Kind kind = Kind::polygon;
    std::vector<platform::Vec2> worldPoints;
    const ObstacleShape* shape = nullptr;
    // (level_lock_min, level_lock_max); (0, 0) without lock properties.
    platform::Int2 levelLock;
    // Triggers never block.
    bool isTrigger = false;
};

}  // namespace rv
