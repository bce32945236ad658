// An axis-aligned box in world units: what a collider covers.
#pragma once

#include <algorithm>

#include "platform/math/Vec2.h"

namespace rv::platform {

// Stores a box as its lowest and highest corners and derives the rest from them; the tests rely on
// min not exceeding max on either axis. Edges are inclusive, so boxes that only touch intersect.
// Encapsulate only grows the box, so begin with a point that belongs to it.
struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    Vec2 Extents() const { return Size() * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void Encapsulate(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void Encapsulate(const Bounds2D& o) {
        Encapsulate(o.min);
        Encapsulate(o.max);
    }
};

}  // namespace rv::platform
