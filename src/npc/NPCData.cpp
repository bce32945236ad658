#include "npc/NPCData.h"

#include "npc/NPC.h"

namespace rv {

NPCData::NPCData(const NPC& npc)
    : regularViewRadius(npc.regularViewRadius()),
      escapingViewRadius(npc.escapingViewRadius()),
      regularSpeed(npc.regularSpeed()),
      escapingSpeed(npc.escapingSpeed()),
      attackingSpeed(npc.attackingSpeed()),
      attackDamage(npc.attackDamage()),
      killExp(npc.killExp()) {}

float NPCData::ViewRadius() const {
    return isEscaping ? escapingViewRadius : regularViewRadius;
}

float NPCData::Speed() const {
    const float s = isEscaping ? escapingSpeed : isAttacking ? attackingSpeed : regularSpeed;
    return ApplySpeedEffect(s);
}

float NPCData::ApplySpeedEffect(float speed) const {
    return speed + speed / 100.0f * speedEffect;
}

void NPCData::SetBoss() {
    canBeStucked = false;
    destroyWhenPathIsOver = false;
    destroyWhenOutOfMap = false;
    isBoss = true;
}

}  // namespace rv
