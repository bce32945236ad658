// The crystal's view zone: a player entering starts a three-second charge, then one pulse
// slows every creature and the player inside for five seconds.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class CrystalTrap;

class CrystalTrapViewZone : public platform::ComponentOf<CrystalTrapViewZone> {
public:
    enum class State { idle = 0, charge = 1, effect = 2, wait = 3 };
    static constexpr float SLOW_TIME = 5.0f;
    static constexpr float SLOW_PERCENT = -33.0f;
    // Its own tag: a pulse replaces the last pulse, never a boost the player picked up.
    static inline const std::string SLOW_TAG = "crystal";
    static inline const std::string SLOW_MESSAGE = "Скорость снижена на треть на 5 секунд";

    platform::Handle<CrystalTrap> trap;
    bool thePlayerIsInViewZone = false;
    float timeToCharge = 3.0f;
    float chargeTimer = 0.0f;
    State currentState = State::idle;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(trap); }

private:
    void Pulse();
};

}  // namespace rv
