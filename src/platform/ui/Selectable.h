// Base of the widgets that take presses (buttons, sliders, toggles, the joystick). The UI
// system routes each press to the nearest enabled widget on or above the topmost object hit;
// a widget that is not interactable takes the press and does nothing with it, so nothing
// behind it reacts either. The widget's own rectangle counts as hit even without a graphic.
// Its state tints `targetGraphic` (the graphic on its own object when unset).
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"

namespace rv::platform {

class Selectable : public Component {
public:
    enum class State { normal, highlighted, pressed, disabled };

    bool interactable = true;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    State CurrentState() const;
    // Held down by a pointer that is still over it.
    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }

    // From the UI system, positions on this widget's canvas. A press's drags and release go
    // to the widget that took it, wherever the pointer goes.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the widget that took the press.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Confirmed by keyboard or controller while focused.
    virtual void OnSubmit() {}
    // Whether menu moves may focus it (not scroll views or the joystick).
    virtual bool Navigable() const { return true; }
    bool IsFocused() const { return focused; }
    // Brings what the widget shows up to date (tint, fill, handle) before hits and drawing.
    virtual void Refresh();

    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override { map.Remap(targetGraphic); }

protected:
    // Raises a listener-facing event from pointer input in this frame's update phase, after
    // the first-frame hooks, where game code may load a scene or destroy the widget itself;
    // dropped when the widget is gone by then.
    void Notify(std::function<void()> raise);

private:
    friend class UiSystem;
    bool pressed = false;
    bool hovered = false;
    bool focused = false;
};

}  // namespace rv::platform
