// A debug line: two end points, a colour, and how long it stays on the debug list.
#pragma once

#include <limits>

#include "platform/math/Vec3.h"
#include "platform/render/Color.h"

namespace rv::platform {

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
    // Seconds of game time on the list from when it is first drawn; until cleared by default.
    float duration = std::numeric_limits<float>::infinity();
};

}  // namespace rv::platform
