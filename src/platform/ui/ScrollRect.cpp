/*
 * Moves the content with the pointer and lets it glide afterwards. OnDrag shifts the content at
 * once and sums the movement; Update turns that sum into a smoothed velocity during the drag, then
 * moves the content by it and damps it after release. The position is not limited to any bounds
 * here.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rv::platform {

Vec2 ScrollRect::ContentPosition() const {
    const RectTransform* c = content.Get();
    return c ? c->anchoredPosition : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
    if (RectTransform* c = content.Get())
        c->anchoredPosition = position;
}

void ScrollRect::OnPointerDown(const PointerEvent& pointer) {
    if (!IsInteractable())
        return;
    dragging = true;
    lastPointer = pointer.position;
    dragSinceUpdate = {};
    velocity = {};
    dragBegan.Raise();
}

void ScrollRect::OnDrag(const PointerEvent& pointer) {
    if (!dragging)
        return;
    const Vec2 delta = Axes(pointer.position - lastPointer);
    lastPointer = pointer.position;
    dragSinceUpdate = dragSinceUpdate + delta;
    SetContentPosition(ContentPosition() + delta);
}

void ScrollRect::OnPointerUp(const PointerEvent&) {
    if (!dragging)
        return;
    dragging = false;
    dragEnded.Raise();
}

void ScrollRect::Update() {
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    // Guards the division below; movement summed so far stays for the next frame that has a
    // duration.
    if (dt <= 0.0f)
        return;
    if (dragging) {
        // The speed of the last frame's drag, smoothed, carries on after the release.
        const Vec2 now = dragSinceUpdate * (1.0f / dt);
        // Closes half the gap each frame: 10 units in 0.02 s is 500 per second, so velocity goes
        // from 0 to 250. Frames without movement halve it again, so holding still before letting
        // go shortens the glide.
        velocity = velocity + (now - velocity) * 0.5f;
        dragSinceUpdate = {};
        return;
    }
    if (!inertia) {
        velocity = {};
        return;
    }
    SetContentPosition(ContentPosition() + Axes(velocity) * dt);
    // The power makes the decay independent of frame rate: two steps of 0.5 s keep the same share
    // as one of 1 s.
    velocity = velocity * std::pow(decelerationRate, dt);
    if (std::abs(velocity.x) < 1.0f && std::abs(velocity.y) < 1.0f)
        velocity = {};
}

void ScrollRect::OnDisable() {
    Selectable::OnDisable();
    // No release will be handled once `dragging` is false, so listeners that saw the drag begin
    // are told of its end here.
    if (dragging) {
        dragging = false;
        dragEnded.Raise();
    }
    velocity = {};
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(content);
}

}  // namespace rv::platform
