// Draws a polyline through points in its object's space (scaled, turned and moved with it),
// `width` world units wide, its colour running from `startColor` to `endColor`.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"
#include "platform/render/Renderer.h"

namespace rv::platform {

class LineRenderer final : public ComponentOf<LineRenderer, Renderer> {
public:
    void Draw(DrawContext& context) const override;
    bool Bounds(Vec2& min, Vec2& max) const override;
    std::vector<Vec2> WorldPoints() const;

    std::vector<Vec2> points;
    float width = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
};

}  // namespace rv::platform
