// Grasshopper7NPC: a variant of GrasshopperNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/GrasshopperNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited hopper one flat speed of 2.4 for roaming, escaping and attacking, without
// the SpeedMutiplier factor that GrasshopperNPC applies to its own 2.1.
class Grasshopper7NPC : public platform::ComponentOf<Grasshopper7NPC, GrasshopperNPC> {
public:
    float regularSpeed() const override { return 2.4f; }
    float escapingSpeed() const override { return 2.4f; }
    float attackingSpeed() const override { return 2.4f; }
};

}  // namespace rv
