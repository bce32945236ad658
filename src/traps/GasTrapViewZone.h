// The gas vent's view zone: three seconds of unbroken presence set off the puff; the vent is
// watched until its animation is back at rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class GasTrap;

class GasTrapViewZone : public platform::ComponentOf<GasTrapViewZone> {
public:
    enum class State { idle = 0, attackDelay = 1, attackActive = 2 };

    platform::Handle<GasTrap> trap;
    bool thePlayerIsInViewZone = false;
    float attackDelayTime = 3.0f;
    float timerBeforeAttack = 0.0f;
    State currentState = State::idle;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(trap); }
};

}  // namespace rv
