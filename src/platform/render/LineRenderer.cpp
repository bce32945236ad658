#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace rv::platform {

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        out.push_back(Owner().TransformPoint(p));
    return out;
}

bool LineRenderer::Bounds(Vec2& min, Vec2& max) const {
    const auto world = WorldPoints();
    if (world.empty())
        return false;
    min = max = world.front();
    for (Vec2 v : world) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    const float h = width / 2.0f;
    min = min - Vec2{h, h};
    max = max + Vec2{h, h};
    return true;
}

void LineRenderer::Draw(DrawContext& context) const {
    const auto world = WorldPoints();
    if (world.size() < 2 || width <= 0.0f)
        return;
    // One side offset per point, across the mean of its two pieces: the quads meet edge to edge,
    // with neither gaps nor overlaps that would darken a translucent line.
    const size_t n = world.size();
    std::vector<Vec2> side(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d = world[std::min(i + 1, n - 1)] - world[i > 0 ? i - 1 : 0];
        const Vec2 dir = d.SqrLength() > 0.0f ? d.Normalized() : Vec2{1.0f, 0.0f};
        side[i] = Vec2{-dir.y, dir.x} * (width / 2.0f);
    }
    const auto last = static_cast<float>(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / last;
        const Color base{
            startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        const Color c = FinalColor(base, context.now);
        if (c.a <= 0.0f)
            continue;
        const Vec2 a = world[i], b = world[i + 1];
        RenderQuad q{{{context.view.WorldToScreen(a + side[i]), {0, 0}},
                      {context.view.WorldToScreen(b + side[i + 1]), {1, 0}},
                      {context.view.WorldToScreen(b - side[i + 1]), {1, 1}},
                      {context.view.WorldToScreen(a - side[i]), {0, 1}}}};
        context.backend.DrawQuad(nullptr, q, c, *ClipsFor(context));
    }
}

}  // namespace rv::platform
