// Beetle7NPC: a variant of BeetleNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/BeetleNPC.h"
#include "platform/core/Component.h"

namespace rv {

// The three speeds rise from path to flight to chase and are plain world units per second,
// independent of SpeedMutiplier. The rest comes from BeetleNPC.
class Beetle7NPC : public platform::ComponentOf<Beetle7NPC, BeetleNPC> {
public:
    float regularSpeed() const override { return 0.7f; }
    float escapingSpeed() const override { return 0.9f; }
    float attackingSpeed() const override { return 1.1f; }
    int attackDamage() const override { return 4; }
};

}  // namespace rv
