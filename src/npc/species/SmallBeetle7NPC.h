// SmallBeetle7NPC: a variant of SmallBeetleNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/SmallBeetleNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited beetle one flat speed of 0.6 for roaming, escaping and attacking, with no
// SpeedMutiplier factor, so changing that multiplier leaves these values alone.
class SmallBeetle7NPC : public platform::ComponentOf<SmallBeetle7NPC, SmallBeetleNPC> {
public:
    float regularSpeed() const override { return 0.6f; }
    float escapingSpeed() const override { return 0.6f; }
    float attackingSpeed() const override { return 0.6f; }
};

}  // namespace rv
