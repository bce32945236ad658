// A physics collider seen as a sampled obstacle: the physics engine's point test and bounds.
// Main thread only, like every physics query.
#pragma once

#include "map/ObstacleShape.h"
#include "platform/physics/Collider.h"

namespace rv {

class ColliderShapeQuery : public ObstacleShape {
public:
    explicit ColliderShapeQuery(const platform::Collider& collider_) : collider(collider_) {}

    bool ContainsPoint(platform::Vec2 worldPoint) const override { return collider.OverlapPoint(worldPoint); }
    Bounds GetBounds() const override {
        const platform::Bounds2D b = collider.GetBounds();
        return {b.min, b.max};
    }

private:
    const platform::Collider& collider;
};

}  // namespace rv
