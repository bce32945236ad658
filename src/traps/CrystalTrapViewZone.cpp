#include "traps/CrystalTrapViewZone.h"

#include <algorithm>
#include <vector>

#include "npc/NPCTarget.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryFilter.h"
#include "player/Player.h"
#include "player/PlayerSpeedEffect.h"
#include "traps/CrystalTrap.h"

namespace rv {

void CrystalTrapViewZone::Update() {
    CrystalTrap* crystal = trap.Get();
    platform::Animator* animator = crystal ? crystal->Owner().GetComponent<platform::Animator>() : nullptr;
    switch (currentState) {
        case State::idle:
            if (thePlayerIsInViewZone) {
                currentState = State::charge;
                chargeTimer = 0.0f;
                if (animator)
                    animator->SetTrigger(CrystalTrap::GLOW_TRIGGER);
            }
            break;
        case State::charge:
            chargeTimer += GetEngine().GetTime().DeltaTime();
            if (chargeTimer >= timeToCharge)
                currentState = State::effect;
            break;
        case State::effect:
            Pulse();
            currentState = State::wait;
            break;
        case State::wait:
            if (!animator || animator->IsInState(CrystalTrap::IDLE_STATE))
                currentState = State::idle;
            break;
    }
}

void CrystalTrapViewZone::Pulse() {
    const platform::Collider* zone = Owner().GetComponent<platform::Collider>();
    if (!zone)
        return;
    // Handles first: a slowed creature's reaction may take others away.
    std::vector<platform::Handle<platform::GameObject>> reached;
    for (platform::Collider* collider : zone->Overlap(platform::QueryFilter::Solid())) {
        platform::GameObject& object = collider->Owner();
        if (std::none_of(reached.begin(), reached.end(), [&](const auto& h) { return h.Get() == &object; }))
            reached.emplace_back(object);
    }
    if (CrystalTrap* crystal = trap.Get())
        crystal->PlayZoneSound();
    for (const auto& handle : reached) {
        platform::GameObject* object = handle.Get();
        NPCTarget* target = object ? object->GetComponent<NPCTarget>() : nullptr;
        if (target)
            target->ApplyEffect(std::make_unique<PlayerSpeedEffect>(SLOW_TIME, SLOW_PERCENT, false, SLOW_TAG),
                                SLOW_MESSAGE, true);
    }
}

void CrystalTrapViewZone::OnTriggerEnter(platform::Collider& other) {
    if (other.Owner().GetComponent<Player>())
        thePlayerIsInViewZone = true;
}

void CrystalTrapViewZone::OnTriggerExit(platform::Collider& other) {
    if (other.Owner().GetComponent<Player>())
        thePlayerIsInViewZone = false;
}

}  // namespace rv
