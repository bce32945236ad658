/*
 * Places a sprite's rectangle in the world and hands it to the backend as a textured quad.
 * WorldCorners supplies the geometry for both callers: Bounds reduces it to an axis-aligned box,
 * while Draw pairs the corners with texture coordinates by index, so their order must not change.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace rv::platform {

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
    Vec2 s = sprite ? sprite->WorldSize() : size;
    Vec2 p = sprite ? sprite->Pivot() : Vec2{0.5f, 0.5f};
    // Edges are measured from the pivot, which lands on the object's origin: size (2, 1) with
    // pivot (0.5, 0) gives l = -1, r = 1, b = 0, t = 1.
    float l = -p.x * s.x, r = (1 - p.x) * s.x, b = -p.y * s.y, t = (1 - p.y) * s.y;
    const GameObject& o = Owner();
    return {o.TransformPoint({l, t}), o.TransformPoint({r, t}), o.TransformPoint({r, b}),
            o.TransformPoint({l, b})};
}

bool SpriteRenderer::Bounds(Vec2& min, Vec2& max) const {
    auto c = WorldCorners();
    min = max = c[0];
    for (Vec2 v : c) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) const {
    Color c = FinalColor(color, context.now);
    if (c.a <= 0.0f)
        return;
    auto corners = WorldCorners();
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (sprite && sprite->GetTexture()) {
        const auto& t = *sprite->GetTexture();
        const auto& r = sprite->Rect();
        uv0 = {static_cast<float>(r.x) / t.Width(), static_cast<float>(r.y) / t.Height()};
        uv1 = {static_cast<float>(r.x + r.w) / t.Width(), static_cast<float>(r.y + r.h) / t.Height()};
    }
    // Flipping swaps texture coordinates, not corners, so the image mirrors inside the same
    // rectangle and Bounds is unaffected.
    if (flipX)
        std::swap(uv0.x, uv1.x);
    if (flipY)
        std::swap(uv0.y, uv1.y);
    RenderQuad q{{{context.view.WorldToScreen(corners[0]), {uv0.x, uv0.y}},
                  {context.view.WorldToScreen(corners[1]), {uv1.x, uv0.y}},
                  {context.view.WorldToScreen(corners[2]), {uv1.x, uv1.y}},
                  {context.view.WorldToScreen(corners[3]), {uv0.x, uv1.y}}}};
    context.backend.DrawQuad(sprite ? sprite->GetTexture() : nullptr, q, c, *ClipsFor(context));
}

}  // namespace rv::platform
