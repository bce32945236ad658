// Lizard8NPC: a variant of Lizard2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Lizard2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Doubles Lizard2NPC's damage to 2 and gives it one flat speed of 0.8, without the SpeedMutiplier
// factor that the parent applies to its 0.4.
class Lizard8NPC : public platform::ComponentOf<Lizard8NPC, Lizard2NPC> {
public:
    float regularSpeed() const override { return 0.8f; }
    float escapingSpeed() const override { return 0.8f; }
    float attackingSpeed() const override { return 0.8f; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
