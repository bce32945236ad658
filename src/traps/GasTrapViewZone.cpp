#include "traps/GasTrapViewZone.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "traps/GasTrap.h"

namespace rv {

void GasTrapViewZone::Update() {
    GasTrap* gas = trap.Get();
    platform::Animator* animator = gas ? gas->Owner().GetComponent<platform::Animator>() : nullptr;
    switch (currentState) {
        case State::idle:
            if (thePlayerIsInViewZone) {
                currentState = State::attackDelay;
                timerBeforeAttack = 0.0f;
            }
            break;
        case State::attackDelay:
            if (!thePlayerIsInViewZone) {
                currentState = State::idle;
                timerBeforeAttack = 0.0f;
                break;
            }
            timerBeforeAttack += GetEngine().GetTime().DeltaTime();
            if (timerBeforeAttack >= attackDelayTime) {
                if (animator)
                    animator->SetTrigger(GasTrap::ATTACK_TRIGGER);
                currentState = State::attackActive;
            }
            break;
        case State::attackActive:
            if (!animator || animator->IsInState(GasTrap::IDLE_STATE))
                currentState = State::idle;
            break;
    }
}

void GasTrapViewZone::OnTriggerEnter(platform::Collider& other) {
    if (other.Owner().GetComponent<Player>())
        thePlayerIsInViewZone = true;
}

void GasTrapViewZone::OnTriggerExit(platform::Collider& other) {
    if (other.Owner().GetComponent<Player>())
        thePlayerIsInViewZone = false;
}

}  // namespace rv
