// Evenly spread points inside a collider: a 10 x 10 lattice over its bounds, keeping every
// fourth lattice point that lies inside. Computed once, at construction.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class Collider;
}

class RandomPointInCollider {
public:
    static constexpr int LATTICE = 10;
    static constexpr int KEEP_EVERY = 4;

    // The collider must be in the physics world for its point test.
    explicit RandomPointInCollider(platform::Collider& collider);

    platform::Handle<platform::Collider> collider;
    platform::Vec2 minBound;
    platform::Vec2 maxBound;
    // In visiting order: columns left to right, each from the bottom up.
    std::vector<platform::Vec2> squarePoints;
};

}  // namespace rv
