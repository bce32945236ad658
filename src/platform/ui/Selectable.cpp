/*
 * Derives a widget's state from its flags, shows it as a tint on a graphic and hands listener
 * events to the UI system for later.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace rv::platform {

Selectable::State Selectable::CurrentState() const {
    // The order sets the priority: disabled beats pressed, and pressed beats highlighted, so a
    // held widget under the pointer shows pressedColor.
    if (!IsInteractable())
        return State::disabled;
    if (pressed)
        return State::pressed;
    return hovered || focused ? State::highlighted : State::normal;
}

void Selectable::Refresh() {
    Graphic* g = targetGraphic.Get();
    if (!g)
        g = Owner().GetComponent<Graphic>();
    if (!g)
        return;
    switch (CurrentState()) {
        case State::normal:
            g->tint = normalColor;
            break;
        case State::highlighted:
            g->tint = highlightedColor;
            break;
        case State::pressed:
            g->tint = pressedColor;
            break;
        case State::disabled:
            g->tint = disabledColor;
            break;
    }
}

void Selectable::OnDisable() {
    pressed = hovered = false;
}

void Selectable::Notify(std::function<void()> raise) {
    // A closure such as Button's holds a bare `this`, so the handle goes with it to tell whether
    // the widget still exists.
    UiSystem::Of(GetEngine()).Defer(Handle<Component>(this), std::move(raise));
}

}  // namespace rv::platform
