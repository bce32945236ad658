// Debug shapes made of debug lines.
#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/Color.h"

namespace rv {

class DrawUtils {
public:
    // An ellipse of `segments` lines around `pos`, in the plane facing along `forward` with
    // `up` as its up; radiusX across, radiusY along up. Each line lasts `duration` seconds.
    static void DebugDrawEllipse(platform::Vec3 pos, platform::Vec3 forward, platform::Vec3 up, float radiusX,
                                 float radiusY, int segments, platform::Color color, float duration);
};

}  // namespace rv
