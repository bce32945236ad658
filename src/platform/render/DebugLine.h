// A debug line: two end points and a colour.
#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/Color.h"

namespace rv::platform {

struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

}  // namespace rv::platform
