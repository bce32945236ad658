// Sampled obstacle shapes for the map tests and benchmarks' checks.
#pragma once

#include "map/ObstacleShape.h"

namespace rv::test {

// A disc whose rim counts as inside.
class CircleShape : public ObstacleShape {
public:
    CircleShape(platform::Vec2 center_, float radius_) : center(center_), radius(radius_) {}
    bool ContainsPoint(platform::Vec2 p) const override {
        // Compares squares, which spares the root: with radius 2, an offset of (0, 2) gives 4 <= 4
        // and is inside.
        return (p - center).SqrLength() <= radius * radius;
    }
    Bounds GetBounds() const override {
        return {center - platform::Vec2(radius, radius), center + platform::Vec2(radius, radius)};
    }

private:
    platform::Vec2 center;
    float radius;
};

// An axis-aligned box that includes its edges. It needs min <= max on both axes, otherwise it
// contains no point.
class BoxShape : public ObstacleShape {
public:
    BoxShape(platform::Vec2 min_, platform::Vec2 max_) : min(min_), max(max_) {}
    bool ContainsPoint(platform::Vec2 p) const override {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Bounds GetBounds() const override { return {min, max}; }

private:
    platform::Vec2 min;
    platform::Vec2 max;
};

}  // namespace rv::test
