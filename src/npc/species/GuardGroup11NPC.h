// GuardGroup11NPC: a variant of GuardGroupNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/GuardGroupNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited group to a single speed of 0.8, scaled by SpeedMutiplier, whether it
// roams, escapes or attacks, and sets its attack damage to 2.
class GuardGroup11NPC : public platform::ComponentOf<GuardGroup11NPC, GuardGroupNPC> {
public:
    float regularSpeed() const override { return 0.8f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.8f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.8f * SpeedMutiplier; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
