/*
 * Converts between output pixels and reference pixels with one uniform scale, and keeps the canvas
 * registered with the UI system while it is enabled. Sizes and point conversions all take their
 * scale from ScaleFor, so they agree for the same screen.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace rv::platform {

float Canvas::ScaleFor(Vec2 reference, float match, Int2 screen) {
    // A size of zero or less gives scale 1, which keeps the logarithms and the callers' divisions
    // defined.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float byWidth = std::log2(static_cast<float>(screen.x) / reference.x);
    float byHeight = std::log2(static_cast<float>(screen.y) / reference.y);
    float t = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: 3840x1080 against 1920x1080 has ratios 2 and 1,
    // so a match of 0.5 yields about 1.41, not 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * t);
}

float Canvas::ScaleFactor(Int2 screen) const {
    return ScaleFor(referenceResolution, matchWidthOrHeight, screen);
}

Vec2 Canvas::SizeFor(Int2 screen) const {
    float s = ScaleFactor(screen);
    return {static_cast<float>(screen.x) / s, static_cast<float>(screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 point, Int2 screen) const {
    float s = ScaleFactor(screen);
    return {point.x * s, static_cast<float>(screen.y) - point.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 point, Int2 screen) const {
    float s = ScaleFactor(screen);
    return {point.x / s, (static_cast<float>(screen.y) - point.y) / s};
}

Int2 Canvas::Screen() const {
    return RenderSystem::Of(GetEngine()).Backend().Size();
}

void Canvas::OnEnable() {
    UiSystem::Of(GetEngine()).AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Unlike OnEnable, this accepts that there may be no UI system and then does nothing.
    if (UiSystem* ui = GetEngine().GetSystem<UiSystem>())
        ui->RemoveCanvas(*this);
}

void Canvas::Update() {
    UiSystem::Of(GetEngine()).DispatchEvents();
}

}  // namespace rv::platform
