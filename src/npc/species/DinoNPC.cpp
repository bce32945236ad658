#include "npc/species/DinoNPC.h"

namespace rv {

namespace {
constexpr const char* ACHTUNG = "Achtung";
}

bool DinoNPC::IsAttacking() {
    return thisNPC().isAttacking && TargetToFollow() != nullptr;
}

platform::Routine DinoNPC::Achtung() {
    Stop();
    currentState = State::achtung;
    SetAnimatorBool(ACHTUNG, true);
    co_await platform::WaitSeconds(2.0f);
    if (IsAttacking() && doUpdates && !thisNPC().isDying) {
        FireSpikes();
        co_await platform::WaitSeconds(1.0f);
    }
    SetAnimatorBool(ACHTUNG, false);
    co_await UntilUnfrozen();
    Release();
    currentState = State::idle;
}

}  // namespace rv
