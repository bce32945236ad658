/*
 * Turns anchors, pivots and scales into rectangles on the canvas. CanvasRect finds the outermost
 * canvas, collects the objects below it and applies ChildFrame from the top down. Each frame keeps
 * its rectangle unscaled and carries scale and offset separately, so anchors are resolved before
 * scaling. Nothing is cached: a call reflects the fields as they are now.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace rv::platform {

void RectTransform::AnchorAt(Vec2 point, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = point;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // sizeDelta is added to the anchors' span, so an inset of 10 on both sides takes -20.
    sizeDelta = {-2 * inset, -2 * inset};
}

UiRect RectTransform::LocalRect(const UiRect& parent) const {
    Vec2 span = parent.Size();
    Vec2 a0{parent.min.x + span.x * anchorMin.x, parent.min.y + span.y * anchorMin.y};
    Vec2 a1{parent.min.x + span.x * anchorMax.x, parent.min.y + span.y * anchorMax.y};
    // Along x, in a parent from 0 to 200 with both anchors at 0.5, pivot 0, position 10 and
    // sizeDelta 100, the pivot point is 110 and the rectangle runs from 110 to 210.
    Vec2 size = (a1 - a0) + sizeDelta;
    Vec2 pivotPoint{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
                    a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
    Vec2 min{pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y};
    return {min, min + size};
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
    Frame f;
    const RectTransform* rt = child.GetComponent<RectTransform>();
    f.local = rt ? rt->LocalRect(parent.local) : parent.local;
    Vec2 p = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    Vec2 pivotPoint{f.local.min.x + f.local.Size().x * p.x, f.local.min.y + f.local.Size().y * p.y};
    Vec3 s = child.LocalScale();
    // Scaling about the pivot: q = pivot + (x - pivot) * s, then the parent's mapping.
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // Keeps the pivot in place: under an unscaled parent, pivot 100 and scale 2 give offset -100,
    // so 100 maps to 100 and 110 to 120.
    f.offset = {parent.offset.x + parent.scale.x * pivotPoint.x * (1 - s.x),
                parent.offset.y + parent.scale.y * pivotPoint.y * (1 - s.y)};
    return f;
}

RectTransform::Frame RectTransform::RootFrame(Vec2 size) {
    return {{{0, 0}, size}, {}, {1, 1}};
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    // Goes on to the root after a match, so the outermost canvas wins.
    for (const GameObject* o = &Owner(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            found = c;
    return found;
}

UiRect RectTransform::CanvasRect() const {
    Canvas* canvas = GetCanvas();
    if (!canvas)
        return {};
    std::vector<const GameObject*> chain;
    // Leaves out the canvas's own object, whose rectangle is the root frame whatever its transform
    // says.
    for (const GameObject* o = &Owner(); o != &canvas->Owner(); o = o->Parent())
        chain.push_back(o);
    Frame f = RootFrame(canvas->Size());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        f = ChildFrame(f, **it);
    return f.Rect();
}

}  // namespace rv::platform
