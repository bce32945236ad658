/*
 * Holds an on/off state and mirrors it onto the check mark during Refresh. SetIsOn raises the
 * event at once, while a click or submit passes it to Notify.
 */
#include "platform/ui/Toggle.h"

namespace rv::platform {

void Toggle::SetIsOn(bool value) {
    if (value == isOn)
        return;
    isOn = value;
    onValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable())
        return;
    isOn = !isOn;
    // Copied so listeners hear the state this click produced, even if it flips again before they
    // run.
    bool now = isOn;
    Notify([this, now] { onValueChanged.Raise(now); });
}

void Toggle::Refresh() {
    Selectable::Refresh();
    if (Graphic* g = graphic.Get(); g && g->Enabled() != isOn)
        g->SetEnabled(isOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic);
    onValueChanged = {};
}

}  // namespace rv::platform
