// A scroll view: dragging on it moves `content` (its x, its y, or both) with the pointer and,
// once let go, the content glides on and slows down. Presses on widgets inside the content go
// to those widgets, not to the view.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace rv::platform {

class ScrollRect final : public ComponentOf<ScrollRect, Selectable> {
public:
    Handle<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    // The share of its speed the content keeps after one second of gliding.
    float decelerationRate = 0.135f;
    // Reference pixels per second.
    Vec2 velocity;

    Event<> dragBegan;
    Event<> dragEnded;

    bool Dragging() const { return dragging; }
    // The content's position, which a snapping strip or a test may also set.
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);

    void OnPointerDown(const PointerEvent& pointer) override;
    void OnDrag(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;
    void Update() override;
    bool Navigable() const override { return false; }
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Vec2 Axes(Vec2 v) const { return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f}; }
    bool dragging = false;
    Vec2 lastPointer;
    Vec2 dragSinceUpdate;
};

}  // namespace rv::platform
