// Rabbit8NPC: a variant of RabbitNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/RabbitNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited rabbit one flat speed of 1.0 for roaming, escaping and attacking, with no
// SpeedMutiplier factor applied to it.
class Rabbit8NPC : public platform::ComponentOf<Rabbit8NPC, RabbitNPC> {
public:
    float regularSpeed() const override { return 1.0f; }
    float escapingSpeed() const override { return 1.0f; }
    float attackingSpeed() const override { return 1.0f; }
};

}  // namespace rv
