// What a UI graphic needs to draw itself: the backend and its canvas's mapping to the output.
#pragma once

#include "platform/math/Int2.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UiRect.h"

namespace rv::platform {

struct UiDrawContext {
    RenderBackend& backend;
    Int2 screen;
    float scale = 1.0f;  // output pixels per reference pixel
    // The graphic's object scale (its own and its parents'): for what its rectangle does not
    // size, as a text's letters.
    Vec2 objectScale{1.0f, 1.0f};
    // The masks above the graphic, for graphics that are maskable.
    ClipList clip;

    Vec2 ToScreen(Vec2 canvasPoint) const {
        return {canvasPoint.x * scale, static_cast<float>(screen.y) - canvasPoint.y * scale};
    }
    // The rectangle's corners on the output (top-left first, clockwise) with uv from
    // `uv0` (top-left) to `uv1` (bottom-right).
    RenderQuad Quad(const UiRect& r, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) const {
        Vec2 tl = ToScreen({r.min.x, r.max.y}), br = ToScreen({r.max.x, r.min.y});
        return {{{tl, uv0}, {{br.x, tl.y}, {uv1.x, uv0.y}}, {br, uv1}, {{tl.x, br.y}, {uv0.x, uv1.y}}}};
    }
};

}  // namespace rv::platform
