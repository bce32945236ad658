// Where a UI object sits inside its parent's rectangle: two anchors (fractions of the parent,
// 0,0 lower-left to 1,1 upper-right), a pivot (fraction of its own rectangle), the pivot's
// offset from the anchors and the size beyond the anchors' span, in reference pixels. The
// object's local scale (x, y) scales it about its pivot; rotation is not applied to UI.
// An object under a canvas without one fills its parent.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"
#include "platform/ui/UiRect.h"

namespace rv::platform {

class Canvas;

class RectTransform final : public ComponentOf<RectTransform> {
public:
    // An object's rectangle in its own unscaled space and the mapping from that space to
    // the canvas.
    struct Frame {
        UiRect local;
        Vec2 offset;
        Vec2 scale{1.0f, 1.0f};

        Vec2 ToCanvas(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
        UiRect Rect() const { return UiRect::Spanning(ToCanvas(local.min), ToCanvas(local.max)); }
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // Anchors and pivot at one point of the parent (a corner: {1, 1} is the upper right),
    // `position` from there and a fixed `size`.
    void AnchorAt(Vec2 point, Vec2 position, Vec2 size);
    // Fills the parent, `inset` reference pixels in from each side.
    void Stretch(float inset = 0.0f);
    // The rectangle inside `parent` (the parent's own space), before scaling.
    UiRect LocalRect(const UiRect& parent) const;

    // The frame of `child` inside its parent's frame.
    static Frame ChildFrame(const Frame& parent, const GameObject& child);
    // The frame of a canvas of `size` reference pixels.
    static Frame RootFrame(Vec2 size);

    // The outermost canvas above (or on) this object; null when there is none.
    Canvas* GetCanvas() const;
    // On its canvas now; empty without one.
    UiRect CanvasRect() const;
};

}  // namespace rv::platform
