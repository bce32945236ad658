// The root of a UI tree: a surface of reference pixels scaled to the output, drawn over the
// world. The scale follows the output's width, height or a geometric blend of the two, so
// pieces anchored to the corners stay in the corners at any aspect ratio. Canvases draw in
// `sortingOrder` (higher on top); a canvas below another canvas is part of the outer one.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv::platform {

class Canvas final : public ComponentOf<Canvas> {
public:
    Vec2 referenceResolution{1920.0f, 1080.0f};
    // 0: the width decides the scale, 1: the height, between: a blend.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Output pixels per reference pixel.
    static float ScaleFor(Vec2 reference, float match, Int2 screen);
    float ScaleFactor(Int2 screen) const;
    // The canvas's extent in reference pixels on that output.
    Vec2 SizeFor(Int2 screen) const;
    // Canvas points (y up) to output pixels (y down) and back.
    Vec2 CanvasToScreen(Vec2 point, Int2 screen) const;
    Vec2 ScreenToCanvas(Vec2 point, Int2 screen) const;

    // The same on the current output.
    Int2 Screen() const;
    Vec2 Size() const { return SizeFor(Screen()); }

    void OnEnable() override;
    void OnDisable() override;
    // Raises the widget events of this frame's pointer input.
    void Update() override;
};

}  // namespace rv::platform
