#include "npc/species/HedgehogNPC.h"

namespace rv {

namespace {
constexpr const char* ACHTUNG = "Achtung";
constexpr const char* ATTACK = "Attack";
}  // namespace

platform::Routine HedgehogNPC::Achtung() {
    Stop();
    currentState = State::achtung;
    SetAnimatorBool(ACHTUNG, true);
    co_await platform::WaitSeconds(2.0f);
    if (thisNPC().isAttacking && doUpdates && !thisNPC().isDying) {
        FireSpikes();
        PlaySound(attackSound);
        SetAnimatorTrigger(ATTACK);
        co_await platform::WaitSeconds(0.1f);
        SetAnimatorBool(ACHTUNG, false);
        co_await platform::WaitSeconds(1.0f);
    }
    SetAnimatorBool(ACHTUNG, false);
    // A frozen thrower stays put; it walks on once thawed.
    co_await UntilUnfrozen();
    Release();
    currentState = State::idle;
}

}  // namespace rv
