// The mapping between world units (y up) and screen pixels (y down) of one camera on one
// output: the camera's vertical extent is fixed, the horizontal one follows the aspect ratio.
#pragma once

#include <cmath>

#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv::platform {

struct RenderView {
    Vec2 center;
    float rotation = 0.0f;          // degrees, the camera's z rotation
    float orthographicSize = 5.0f;  // half the visible height in world units
    Int2 screen{1280, 720};

    float PixelsPerUnit() const {
        return orthographicSize > 0 ? static_cast<float>(screen.y) / (2.0f * orthographicSize) : 1.0f;
    }
    Vec2 WorldToScreen(Vec2 w) const {
        Vec2 d = Rotate(w - center, -rotation) * PixelsPerUnit();
        return {screen.x * 0.5f + d.x, screen.y * 0.5f - d.y};
    }
    Vec2 ScreenToWorld(Vec2 s) const {
        Vec2 d{s.x - screen.x * 0.5f, screen.y * 0.5f - s.y};
        return center + Rotate(d * (1.0f / PixelsPerUnit()), rotation);
    }
    // Visible world width and height.
    Vec2 WorldSize() const { return {screen.x / PixelsPerUnit(), screen.y / PixelsPerUnit()}; }

    static Vec2 Rotate(Vec2 v, float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f, c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

}  // namespace rv::platform
