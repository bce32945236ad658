#include "npc/species/Boss12NPC.h"

#include "npc/Species.h"
#include "platform/core/Routine.h"

namespace rv {

void Boss12NPC::FixedUpdate() {
    NPC::FixedUpdate();
    if (!DoUpdates() || Owner().IsDestroyPending())
        return;
    const bool attacking = GetNPCData().isAttacking;
    if (currentState == State::attack && !attacking)
        StartIgnore();
    else if (currentState == State::idle && attacking) {
        currentState = State::attack;
        thisNPC().regularViewRadius = ATTACK_VIEW_RADIUS;
        StartRoutine(Attack(++cycle));
    }
}

void Boss12NPC::StartIgnore() {
    currentState = State::ignore;
    thisNPC().regularViewRadius = GetSpecies().regularViewRadius;
    StartRoutine(Ignore(++cycle));
}

platform::Routine Boss12NPC::Attack(int startedIn) {
    co_await platform::WaitSeconds(ATTACK_TIME);
    if (cycle == startedIn && currentState == State::attack)
        StartIgnore();
}

platform::Routine Boss12NPC::Ignore(int startedIn) {
    co_await platform::WaitSeconds(IGNORE_TIME);
    if (cycle == startedIn && currentState == State::ignore)
        currentState = State::idle;
}

}  // namespace rv
