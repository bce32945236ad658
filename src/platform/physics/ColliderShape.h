// One convex piece of a collider in world space, as colliders hand it to the physics world.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace rv::platform {

struct ColliderShape {
    enum class Kind { circle, polygon, edge };
    Kind kind = Kind::polygon;
    // Polygon corners (convex, at most 8) or the two ends of an edge.
    std::vector<Vec2> points;
    Vec2 center;
    float radius = 0.0f;
};

}  // namespace rv::platform
