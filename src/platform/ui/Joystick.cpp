#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace rv::platform {

float Joystick::Reach() const {
    if (radius > 0)
        return radius;
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    if (!rt)
        return 0.0f;
    Vec2 s = rt->CanvasRect().Size();
    return std::min(s.x, s.y) / 2;
}

void Joystick::Follow(Vec2 canvasPoint) {
    const RectTransform* rt = Owner().GetComponent<RectTransform>();
    float reach = Reach();
    if (!rt || reach <= 0) {
        input = {};
        return;
    }
    Vec2 v = (canvasPoint - rt->CanvasRect().Center()) / reach;
    float length = v.Length();
    if (length <= std::clamp(deadZone, 0.0f, 1.0f) || length <= 0.0f)
        input = {};
    else
        input = length > 1 ? v / length : v;
}

void Joystick::Release() {
    holder.reset();
    input = {};
}

void Joystick::OnPointerDown(const PointerEvent& pointer) {
    // A second finger cannot take the stick while the first still holds it.
    if (!IsInteractable() || holder)
        return;
    holder = pointer;
    Follow(pointer.position);
}

void Joystick::OnDrag(const PointerEvent& pointer) {
    if (holder && holder->SamePointer(pointer) && IsInteractable())
        Follow(pointer.position);
}

void Joystick::OnPointerUp(const PointerEvent& pointer) {
    if (holder && holder->SamePointer(pointer))
        Release();
}

void Joystick::OnDisable() {
    Selectable::OnDisable();
    Release();
}

void Joystick::Update() {
    if (!holder && IsInteractable())
        input = Input::Of(GetEngine()).GamepadStick();
}

void Joystick::Refresh() {
    Selectable::Refresh();
    // `interactable` is a plain field and changing it calls no handler, so a hold is ended here.
    if (holder && !IsInteractable())
        Release();
    if (RectTransform* knob = handle.Get()) {
        knob->anchorMin = knob->anchorMax = knob->pivot = {0.5f, 0.5f};
        knob->anchoredPosition = input * Reach();
    }
}

void Joystick::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(handle);
    // A copy made during a press must not start out held.
    holder.reset();
    input = {};
}

}  // namespace rv::platform
