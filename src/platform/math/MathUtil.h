// The numeric helpers the game rules are written against: angles along the shorter arc,
// move-towards without overshoot, rounding halves to even.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math/Vec2.h"

namespace rv::platform::math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Signed shortest difference from `from` to `to`, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    Vec2 d = target - current;
    float len = d.Length();
    if (len <= maxDistance || len == 0.0f)
        return target;
    return current + d / len * maxDistance;
}

inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}

// "Rounded to a whole number": halves go to the even neighbour.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// Heading of a sprite that faces along its local up axis, looking from `from` to `to`.
inline float HeadingDegrees(Vec2 from, Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * RAD2DEG - 90.0f;
}

inline Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * DEG2RAD;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace rv::platform::math
