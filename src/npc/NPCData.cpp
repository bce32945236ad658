#include "npc/NPCData.h"

#include "npc/Species.h"

namespace rv {

NPCData::NPCData(const Species& s)
    : regularViewRadius(s.regularViewRadius),
      escapingViewRadius(s.escapingViewRadius),
      regularSpeed(s.regularSpeed),
      escapingSpeed(s.escapingSpeed),
      attackingSpeed(s.attackingSpeed),
      attackDamage(s.attackDamage),
      killExp(s.killExp),
      canBeStucked(s.canBeStucked),
      destroyWhenPathIsOver(s.destroyWhenPathIsOver),
      destroyWhenOutOfMap(s.destroyWhenOutOfMap),
      isBoss(s.isBoss),
      followTargets(s.followTargets),
      escapeTargets(s.escapeTargets),
      returnToLastPosition(s.returnToLastPosition) {}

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

}  // namespace rv
