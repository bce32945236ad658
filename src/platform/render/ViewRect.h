// The part of the world the main camera shows, as a rectangle with a draw of a random point.
// Depends on the render system's current view.
#pragma once

#include "platform/core/Random.h"
#include "platform/math/Vec2.h"

namespace rv::platform {

class Engine;

// Left edge, top edge, width and a negative height reaching down to the bottom edge.
struct ViewRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // A uniformly random point inside: x drawn first, then y.
    Vec2 RandomPoint(Random& random) const {
        const float px = random.Float(x, x + width);
        return {px, random.Float(y + height, y)};
    }

    // The world seen through the current view, shrunk by `inset` on every side.
    static ViewRect Visible(Engine& engine, Vec2 inset);
};

}  // namespace rv::platform
