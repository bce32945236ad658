#include "npc/species/HorsemanNPC.h"

#include "npc/Species.h"

namespace rv {

void HorsemanNPC::FixedUpdate() {
    NPC::FixedUpdate();
    if (!doUpdates || Owner().IsDestroyPending() || thisNPC().isDying)
        return;
    const bool aggressive = thisNPC().isAttacking;
    if (currentState == State::attack && !aggressive) {
        currentState = State::ignore;
        StartRoutine(Ignore(++cycle));
    } else if (currentState == State::idle && aggressive) {
        StartRoutine(Attack(++cycle));
    }
}

platform::Routine HorsemanNPC::Attack(unsigned own) {
    currentState = State::attack;
    thisNPC().regularViewRadius = CHASE_VIEW;
    co_await platform::WaitSeconds(CHASE_TIME);
    if (own != cycle || currentState != State::attack)
        co_return;
    currentState = State::ignore;
    StartRoutine(Ignore(++cycle));
}

platform::Routine HorsemanNPC::Ignore(unsigned own) {
    thisNPC().regularViewRadius = GetSpecies().regularViewRadius;
    co_await platform::WaitSeconds(IGNORE_TIME);
    if (own == cycle && currentState == State::ignore)
        currentState = State::idle;
}

}  // namespace rv
