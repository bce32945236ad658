// Beetle8NPC: a variant of Beetle2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Beetle2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Changes only the speeds, to plain world units without SpeedMutiplier; damage, view and rules are
// those of Beetle2NPC.
class Beetle8NPC : public platform::ComponentOf<Beetle8NPC, Beetle2NPC> {
public:
    float regularSpeed() const override { return 0.8f; }
    float escapingSpeed() const override { return 0.8f; }
    float attackingSpeed() const override { return 0.8f; }
};

}  // namespace rv
