/*
 * Turns a click or a submit into `onClick`, deferred through Notify, and ignores both while the
 * button is not interactable.
 */
#include "platform/ui/Button.h"

namespace rv::platform {

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable())
        return;
    Notify([this] { onClick.Raise(); });
}

void Button::OnSubmit() {
    OnPointerClick({});
}

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    onClick = {};
}

}  // namespace rv::platform
