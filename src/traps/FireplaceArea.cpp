#include "traps/FireplaceArea.h"

#include "npc/NPCTarget.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerSpeedEffect.h"

namespace rv {

void FireplaceArea::Warm(platform::Collider& other) {
    NPCTarget* target = other.Owner().GetComponent<NPCTarget>();
    if (!target)
        return;
    auto boost = std::make_unique<PlayerSpeedEffect>(TIME, PERCENT, false, TAG);
    if (target->HasEffect(*boost))
        return;
    target->ApplyEffect(std::move(boost), MESSAGE, false);
}

}  // namespace rv
