// An axis-aligned rectangle on a canvas, in reference pixels with y up from the canvas's
// lower-left corner.
#pragma once

#include <algorithm>

#include "platform/math/Vec2.h"

namespace rv::platform {

struct UiRect {
    Vec2 min;
    Vec2 max;

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so a press on a border is not lost between two widgets.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;

    // Empty (max below min) when they do not overlap.
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
                {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    }
    static UiRect Spanning(Vec2 a, Vec2 b) {
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

}  // namespace rv::platform
