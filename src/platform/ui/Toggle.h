// An on/off switch: a click flips `IsOn` while interactable; `graphic` (the check mark) is
// drawn only while on. `onValueChanged` is raised only when the state really changes.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace rv::platform {

class Toggle final : public ComponentOf<Toggle, Selectable> {
public:
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }

    void OnPointerClick(const PointerEvent& pointer) override;
    void OnSubmit() override { OnPointerClick({}); }
    void Refresh() override;
    void RemapReferences(const CloneMap& map) override;

private:
    bool isOn = false;
};

}  // namespace rv::platform
