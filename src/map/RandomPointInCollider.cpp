/*
 * Samples a collider by testing the centre of each lattice square against its shape and thinning
 * out the hits. All work happens in the constructor, so the points do not follow a collider that
 * moves later.
 */
#include "map/RandomPointInCollider.h"

#include "platform/physics/Collider.h"

namespace rv {

using platform::Vec2;

RandomPointInCollider::RandomPointInCollider(platform::Collider& collider_) : collider(collider_) {
    const platform::Bounds2D bounds = collider_.GetBounds();
    minBound = bounds.min;
    maxBound = bounds.max;
    // The bounds' own width and height, so a collider across an axis is covered too.
    const Vec2 step = (maxBound - minBound) / static_cast<float>(LATTICE);
    int inside = 0;
    for (int i = 0; i < LATTICE; ++i) {
        for (int k = 0; k < LATTICE; ++k) {
            const Vec2 point(minBound.x + step.x * static_cast<float>(i) + step.x * 0.5f,
                             minBound.y + step.y * static_cast<float>(k) + step.y * 0.5f);
            if (!collider_.OverlapPoint(point))
                continue;
            // Counts hits only, across columns: the 4th, 8th and so on are kept, and fewer than
            // four hits leave the list empty.
            if (++inside % KEEP_EVERY == 0)
                squarePoints.push_back(point);
        }
    }
}

}  // namespace rv
