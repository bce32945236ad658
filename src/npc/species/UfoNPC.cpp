#include "npc/species/UfoNPC.h"

#include "npc/Species.h"

namespace rv {

namespace {
constexpr const char* ACHTUNG = "Achtung";
}

platform::Routine UfoNPC::Achtung() {
    Stop();
    currentState = State::achtung;
    SetAnimatorBool(ACHTUNG, true);
    thisNPC().regularViewRadius = AIMING_VIEW * Species::VIEW_RADIUS_MULTIPLIER;
    co_await platform::WaitSeconds(2.0f);
    if (thisNPC().isAttacking && doUpdates && !thisNPC().isDying) {
        currentState = State::attack;
        co_await platform::WaitSeconds(0.1f);
        FireSpikes();
        co_await platform::WaitSeconds(1.0f);
    }
    SetAnimatorBool(ACHTUNG, false);
    co_await UntilUnfrozen();
    Release();
    currentState = State::idle;
    thisNPC().regularViewRadius = GetSpecies().regularViewRadius;
}

}  // namespace rv
