// Lizard7NPC: a variant of LizardNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/LizardNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited lizard flat speeds, 0.7 to roam and 1.1 to escape or attack, with no
// SpeedMutiplier factor, and 4 attack damage.
class Lizard7NPC : public platform::ComponentOf<Lizard7NPC, LizardNPC> {
public:
    float regularSpeed() const override { return 0.7f; }
    float escapingSpeed() const override { return 1.1f; }
    float attackingSpeed() const override { return 1.1f; }
    int attackDamage() const override { return 4; }
};

}  // namespace rv
