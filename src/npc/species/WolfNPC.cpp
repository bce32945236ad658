#include "npc/species/WolfNPC.h"

#include <algorithm>

#include "npc/Species.h"

namespace rv {

namespace {
constexpr const char* WAIT = "Wait";
}

NPCTarget* WolfNPC::FindPreferableTarget(const std::vector<NPCTarget*>& targets) const {
    std::vector<NPCTarget*> ordered = targets;
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const NPCTarget* t) { return t && t->IsBoss(); });
    return NPC::FindPreferableTarget(ordered);
}

void WolfNPC::FixedUpdate() {
    NPC::FixedUpdate();
    if (!doUpdates || Owner().IsDestroyPending() || thisNPC().isDying)
        return;
    NPCData& d = thisNPC();
    if (d.isEscaping)
        ResetState();
    if (d.isAttacking && currentState == State::idle) {
        currentState = State::wait;
        targetToAttack = NPCTargetHandle(TargetToFollow());
        SetAnimatorBool(WAIT, true);
        StartRoutine(Attack(++cycle));
    }
    // A target taken away meanwhile counts as none.
    if (NPCTarget* target = TargetToAttack())
        lastTargetPosition = target->GetPosition();
    else if (currentState != State::idle)
        ResetState();
    if (currentState == State::wait) {
        d.canBeStucked = false;
        SetRecordSpeeds(0.0f);
        TurnBodyTowards(lastTargetPosition.XY());
    }
}

platform::Routine WolfNPC::Attack(unsigned own) {
    co_await platform::WaitSeconds(1.0f);
    co_await UntilUnfrozen();
    if (own != cycle)
        co_return;
    SetAnimatorBool(WAIT, false);
    NPCData& d = thisNPC();
    d.escapingSpeed = GetSpecies().escapingSpeed;
    d.regularSpeed = GetSpecies().regularSpeed;
    if (!d.isAttacking) {
        ResetState();
        co_return;
    }
    currentState = State::attack;
    d.attackingSpeed = GetSpecies().attackingSpeed;
    co_await platform::WaitSeconds(1.0f);
    co_await UntilUnfrozen();
    if (own != cycle)
        co_return;
    currentState = State::wait;
    SetAnimatorBool(WAIT, true);
    co_await platform::WaitSeconds(3.0f);
    co_await UntilUnfrozen();
    if (own == cycle)
        ResetState();
}

void WolfNPC::ResetState() {
    ++cycle;
    targetToAttack.Reset();
    currentState = State::idle;
    NPCData& d = thisNPC();
    // The species' own switch: some wolves are never stuck.
    d.canBeStucked = GetSpecies().canBeStucked;
    d.escapingSpeed = GetSpecies().escapingSpeed;
    d.regularSpeed = GetSpecies().regularSpeed;
    SetAnimatorBool(WAIT, false);
}

}  // namespace rv
