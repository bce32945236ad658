// Butterfly8NPC: a variant of ButterflyNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/ButterflyNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited hopper one flat speed of 1.9 for roaming, escaping and attacking, without
// the SpeedMutiplier factor that ButterflyNPC applies to its own 1.5.
class Butterfly8NPC : public platform::ComponentOf<Butterfly8NPC, ButterflyNPC> {
public:
    float regularSpeed() const override { return 1.9f; }
    float escapingSpeed() const override { return 1.9f; }
    float attackingSpeed() const override { return 1.9f; }
};

}  // namespace rv
