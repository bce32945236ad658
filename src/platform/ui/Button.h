// A button: `onClick` when a press on it is released over it while it is interactable.
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace rv::platform {

class Button final : public ComponentOf<Button, Selectable> {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEvent& pointer) override;
    void OnSubmit() override;
    // Listeners added in code belong to the original, not to its copies.
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace rv::platform
