// The on-screen stick: a press inside its rectangle (mouse or finger) takes it, and while
// held the offset of the pointer from the rectangle's centre over `radius` gives the two
// axes, clamped to length 1; a deflection within `deadZone` reads as 0. Released (or
// disabled) it reads 0. Only the pointer that took it moves it. While no pointer holds it, a
// game controller's left stick deflects it.
#pragma once

#include <optional>

#include "platform/core/Handle.h"
#include "platform/ui/AxisSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace rv::platform {

class Joystick final : public ComponentOf<Joystick, Selectable>, public AxisSource {
public:
    // Reach in reference pixels; 0: half the smaller side of the joystick's rectangle.
    float radius = 0.0f;
    // Share of the reach, 0 … 1.
    float deadZone = 0.0f;
    // Optional knob, centred on the deflection from its parent's centre.
    Handle<RectTransform> handle;

    Vec2 Vector() const override { return input; }
    bool IsHeld() const { return holder.has_value(); }
    float Reach() const;

    void OnPointerDown(const PointerEvent& pointer) override;
    bool Navigable() const override { return false; }
    void OnDrag(const PointerEvent& pointer) override;
    void OnPointerUp(const PointerEvent& pointer) override;
    void OnDisable() override;
    void Update() override;
    void Refresh() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Follow(Vec2 canvasPoint);
    void Release();

    Vec2 input;
    std::optional<PointerEvent> holder;
};

}  // namespace rv::platform
