/*
 * Approximates an ellipse with straight debug lines. It builds two perpendicular unit axes from
 * the given directions, walks once round the angle and joins each point to the one before.
 */
#include "fx/DrawUtils.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderSystem.h"

namespace rv {

using platform::Vec3;

namespace {

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool Normalise(Vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 1e-6f))
        return false;
    v = v * (1.0f / length);
    return true;
}

}  // namespace

void DrawUtils::DebugDrawEllipse(Vec3 pos, Vec3 forward, Vec3 up, float radiusX, float radiusY, int segments,
                                 platform::Color color, float duration) {
    if (segments <= 0 || !platform::Engine::HasCurrent())
        return;
    // The axes of a rotation looking along `forward` with `up` as up.
    Vec3 z = forward, x = Cross(up, forward);
    if (!Normalise(z) || !Normalise(x)) {
        platform::Log::Warning("DebugDrawEllipse: forward and up must be apart and not zero");
        return;
    }
    // Already of unit length, since z and x are unit vectors at right angles.
    const Vec3 y = Cross(z, x);
    platform::DebugDraw& debug = platform::RenderSystem::Of(platform::Engine::Current()).Debug();
    Vec3 last;
    // One point more than there are lines: 4 segments visit 0, 90, 180, 270 and 360 degrees, and
    // the last point closes the ring.
    for (int i = 0; i <= segments; ++i) {
        const float angle = float(i) * 360.0f / float(segments) * platform::math::DEG2RAD;
        const Vec3 point = pos + x * (std::sin(angle) * radiusX) + y * (std::cos(angle) * radiusY);
        if (i > 0)
            debug.DrawLine(last, point, color, duration);
        last = point;
    }
}

}  // namespace rv
