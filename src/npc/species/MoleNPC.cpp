#include "npc/species/MoleNPC.h"

#include "npc/Species.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace rv {

namespace {
constexpr const char* IN_GROUND = "InGround";
}

void MoleNPC::FixedUpdate() {
    // A freeze clears the escape; the burrow cycle waits, so the thaw puts back the state
    // it was frozen in rather than one the cycle has since left.
    if (!doUpdates) {
        NPC::FixedUpdate();
        return;
    }
    if (thisNPC().isEscaping) {
        timeEscaping += GetEngine().GetTime().FixedDeltaTime();
        if (timeEscaping > TIME_TO_BURROW && !isInTheGround)
            GoUnderground();
    } else {
        timeEscaping = 0.0f;
        if (isInTheGround)
            ComeUp();
    }
    NPC::FixedUpdate();
}

void MoleNPC::GoUnderground() {
    if (auto* animator = Owner().GetComponent<platform::Animator>())
        animator->SetBool(IN_GROUND, true);
    if (auto* collider = Owner().GetComponent<platform::Collider>())
        collider->SetTrigger(true);
    isInTheGround = true;
    NPCData& d = thisNPC();
    d.canBeStucked = false;
    // Underground it stays where it is.
    d.escapingSpeed = 0.0f;
}

void MoleNPC::ComeUp() {
    if (auto* animator = Owner().GetComponent<platform::Animator>())
        animator->SetBool(IN_GROUND, false);
    if (auto* collider = Owner().GetComponent<platform::Collider>())
        collider->SetTrigger(false);
    isInTheGround = false;
    NPCData& d = thisNPC();
    d.canBeStucked = true;
    // Restores the species' speed, since the record holds 0 from burrowing.
    d.escapingSpeed = GetSpecies().escapingSpeed;
}

}  // namespace rv
