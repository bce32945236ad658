// A value between a minimum and a maximum shown as a fill (and an optional handle) along one
// direction. Pressing or dragging on it sets the value from the pointer while interactable.
// Values are kept inside the range (and whole with `wholeNumbers`); `onValueChanged` is
// raised only when the value really changes.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace rv::platform {

class Slider final : public ComponentOf<Slider, Selectable> {
public:
    enum class Direction { leftToRight, rightToLeft, bottomToTop, topToBottom };

    // The fill grows from the start edge of its parent's rectangle (a filled image gets its
    // fill amount instead); the handle moves along its parent's rectangle.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::leftToRight;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // The value is clamped to the new range (raising the event if that moves it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // 0 … 1 across the range; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEvent& pointer) override;
    void OnDrag(const PointerEvent& pointer) override;
    void Refresh() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float Clamped(float v) const;
    void SetFromPointer(const PointerEvent& pointer);
    bool Horizontal() const {
        return direction == Direction::leftToRight || direction == Direction::rightToLeft;
    }
    bool Reversed() const {
        return direction == Direction::rightToLeft || direction == Direction::topToBottom;
    }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
};

}  // namespace rv::platform
