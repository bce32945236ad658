// Rabbit8_1NPC: a variant of Rabbit2_1NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Rabbit2_1NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited Rabbit2_1NPC one flat speed of 1.0 for roaming, escaping and attacking, with
// no SpeedMutiplier factor applied to it.
class Rabbit8_1NPC : public platform::ComponentOf<Rabbit8_1NPC, Rabbit2_1NPC> {
public:
    float regularSpeed() const override { return 1.0f; }
    float escapingSpeed() const override { return 1.0f; }
    float attackingSpeed() const override { return 1.0f; }
};

}  // namespace rv
