// A pad of the demo that flashes (the "FLICKER_ON" keyword and a tint) for a moment when
// something passes over it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rv::app {

class DemoPad final : public platform::ComponentOf<DemoPad> {
public:
    void OnTriggerEnter(platform::Collider& other) override;
    void Flash();

    float flashSeconds = 0.8f;
    int hits = 0;

private:
    platform::Routine FlashRoutine();
};

}  // namespace rv::app
