// A non-polygon obstacle as the grid mapping sees it: a point-containment test in world
// units, on the main thread, with bounds that let the mapping skip far cells.
#pragma once

#include "platform/math/Vec2.h"

namespace rv {

class ObstacleShape {
public:
    struct Bounds {
        platform::Vec2 min;
        platform::Vec2 max;
    };

    virtual ~ObstacleShape() = default;
    virtual bool ContainsPoint(platform::Vec2 worldPoint) const = 0;
    // Every point ContainsPoint accepts lies in [min, max].
    virtual Bounds GetBounds() const = 0;
};

}  // namespace rv
