/*
 * Derives a creature's current speed and view radius from its state switches on every call,
 * caching nothing.
 */
#include "npc/NPCData.h"

#include "npc/Species.h"

namespace rv {

NPCData::NPCData(const Species& s) : NPCStats(s) {}

float NPCData::ViewRadius() const {
    return isEscaping ? escapingViewRadius : regularViewRadius;
}

float NPCData::Speed() const {
    const float s = isEscaping ? escapingSpeed : isAttacking ? attackingSpeed : regularSpeed;
    return ApplySpeedEffect(s);
}

float NPCData::ApplySpeedEffect(float speed) const {
    // Speed 2 with effect -50 gives 1.
    return speed + speed / 100.0f * speedEffect;
}

}  // namespace rv
