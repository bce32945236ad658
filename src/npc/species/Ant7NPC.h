// Ant7NPC: a variant of AntNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/AntNPC.h"
#include "platform/core/Component.h"

namespace rv {

// The speeds are plain world units per second, without SpeedMutiplier, so a change of that
// multiplier leaves them alone. Getters not overridden here come from AntNPC.
class Ant7NPC : public platform::ComponentOf<Ant7NPC, AntNPC> {
public:
    float regularSpeed() const override { return 0.7f; }
    float escapingSpeed() const override { return 0.7f; }
    float attackingSpeed() const override { return 0.7f; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
