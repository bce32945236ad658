// A collider outline made from a Tiled object, in world units (y up).
#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace rv::platform {

enum class TiledShapeKind { Point, Box, Circle, Polygon, Polyline };

struct TiledShape {
    TiledShapeKind kind = TiledShapeKind::Point;
    // A point's place, a box's or circle's centre.
    Vec2 center;
    Vec2 size;            // boxes
    float radius = 0.0f;  // circles
    // Polygons (closed) and polylines (open), in file order.
    std::vector<Vec2> points;
};

}  // namespace rv::platform
