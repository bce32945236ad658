/*
 * Sizes a block of text in local space, then transforms it for bounds or drawing. LocalCorners
 * does the shared work, scaling the font's pixel measurements to world units; Bounds calls it with
 * the nominal font size, Draw with a size chosen from the current zoom.
 */
#include "platform/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace rv::platform {

bool TextRenderer::LocalCorners(int pixelSize, std::array<Vec2, 4>& out) const {
    if (!font || text.empty())
        return false;
    Vec2 px = font->Measure(text, pixelSize);
    if (px.y <= 0)
        return false;
    // The font's line height in pixels maps to one line in world units.
    float unitsPerPixel = LineHeight() / static_cast<float>(pixelSize);
    float w = px.x * unitsPerPixel, h = px.y * unitsPerPixel;
    // Relies on TextAnchor listing its values row by row, three to a row: middleRight is 5, so 5 %
    // 3 = 2 puts the left edge at -w and 5 / 3 = 1 puts the top at h / 2.
    int a = static_cast<int>(anchor);
    float left = (a % 3 == 0) ? 0 : (a % 3 == 1) ? -w / 2 : -w;
    float top = (a / 3 == 0) ? 0 : (a / 3 == 1) ? h / 2 : h;
    out = {Vec2{left, top}, Vec2{left + w, top}, Vec2{left + w, top - h}, Vec2{left, top - h}};
    return true;
}

bool TextRenderer::Bounds(Vec2& min, Vec2& max) const {
    std::array<Vec2, 4> c;
    // At least 1, because LocalCorners divides by the pixel size.
    if (!LocalCorners(std::max(1, fontSize), c))
        return false;
    min = max = Owner().TransformPoint(c[0]);
    for (Vec2 v : c) {
        Vec2 w = Owner().TransformPoint(v);
        min = {std::min(min.x, w.x), std::min(min.y, w.y)};
        max = {std::max(max.x, w.x), std::max(max.y, w.y)};
    }
    return true;
}

void TextRenderer::Draw(DrawContext& context) const {
    Color c = FinalColor(color, context.now);
    if (c.a <= 0.0f || !font || text.empty())
        return;
    // Rasterise at the size the text covers on screen, so it stays sharp at any zoom.
    float screenLine = LineHeight() * std::abs(Owner().LossyScale().y) * context.view.PixelsPerUnit();
    // The clamp limits only the raster resolution; LocalCorners divides the line height by this
    // same number, so the world size still follows LineHeight().
    int pixelSize = std::clamp(static_cast<int>(std::lround(screenLine)), 4, 256);
    std::array<Vec2, 4> local;
    if (!LocalCorners(pixelSize, local))
        return;
    RenderQuad q;
    for (int i = 0; i < 4; ++i)
        q[i] = {context.view.WorldToScreen(Owner().TransformPoint(local[i])), {}};
    context.backend.DrawText(*font, pixelSize, text, alignment, q, c, *ClipsFor(context));
}

}  // namespace rv::platform
