/*
 * Keeps a number inside a range and turns it into anchors for the fill and handle. Code changes
 * and pointer input both end in SetValueWithoutNotify, so the same clamping applies to each. The
 * setters raise the event at once, while pointer changes go through Notify. Refresh reads the
 * stored value and writes the layout, so a new value shows only after the next Refresh.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace rv::platform {

// std::clamp needs its low bound first, so the ends are sorted before use: with minValue 10 and
// maxValue 0, an input of 12 becomes 10.
float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
}

// The comparison uses the clamped result, so SetValue(5) on a 0 to 1 slider already at 1 raises
// nothing.
void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    if (value != before)
        onValueChanged.Raise(value);
}

void Slider::SetMinValue(float v) {
    minValue = v;
    SetValue(value);
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value);
}

// Equal ends would divide by zero, hence the early 0. A range running downwards still works: from
// 10 to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
float Slider::NormalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetFromPointer(const PointerEvent& pointer) {
    if (!IsInteractable())
        return;
    // The track is the rectangle the handle (or else the fill) moves in.
    const RectTransform* track = nullptr;
    // The handle is tried first; the fill counts only if the handle yields no parent with a
    // RectTransform. With neither, the slider's own rectangle serves as the track.
    for (const Handle<RectTransform>& h : {handleRect, fillRect})
        if (h && h->Owner().Parent() && !track)
            track = h->Owner().Parent()->GetComponent<RectTransform>();
    UiRect area = track ? track->CanvasRect() : UiRect{};
    if (!track) {
        if (const RectTransform* own = Owner().GetComponent<RectTransform>())
            area = own->CanvasRect();
    }
    Vec2 size = area.Size();
    float span = Horizontal() ? size.x : size.y;
    if (span <= 0)
        return;
    float t =
        Horizontal() ? (pointer.position.x - area.min.x) / span : (pointer.position.y - area.min.y) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    // Canvas x grows rightwards and y upwards, so the other two directions mirror the fraction. On
    // a track from x 100 to 300, a press at 150 gives 0.25, or 0.75 for rightToLeft.
    if (Reversed())
        t = 1 - t;
    float before = value;
    SetValueWithoutNotify(minValue + (maxValue - minValue) * t);
    if (value != before) {
        // The lambda carries a copy, so listeners get the value of this change even if `value`
        // moves again before it runs.
        float now = value;
        Notify([this, now] { onValueChanged.Raise(now); });
    }
}

void Slider::OnPointerDown(const PointerEvent& pointer) {
    SetFromPointer(pointer);
}

void Slider::OnDrag(const PointerEvent& pointer) {
    SetFromPointer(pointer);
}

void Slider::Refresh() {
    Selectable::Refresh();
    float t = NormalizedValue();
    int axis = Horizontal() ? 0 : 1;
    auto along = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->Owner().GetComponent<Image>();
        // Both anchors are reset to the whole parent first, so nothing remains from an earlier
        // direction or value; one edge is then moved. At t = 0.25 a leftToRight fill spans 0 to
        // 0.25, a rightToLeft one 0.75 to 1.
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        if (image && image->type == Image::Type::filled) {
            image->fillAmount = t;
        } else if (Reversed()) {
            along(fill->anchorMin, 1 - t);
        } else {
            along(fill->anchorMax, t);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        float at = Reversed() ? 1 - t : t;
        // Both anchors meet at one point along the slider's axis, while across it they still span
        // the parent.
        along(handle->anchorMin, at);
        along(handle->anchorMax, at);
    }
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
    onValueChanged = {};
}

}  // namespace rv::platform
