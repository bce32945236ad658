// Wolf10NPC: a variant of Wolf2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Wolf2NPC.h"
#include "platform/core/Component.h"

namespace rv {

class Wolf10NPC : public platform::ComponentOf<Wolf10NPC, Wolf2NPC> {
public:
    // The three speeds return the same product, so a switch between regular, escaping and
    // attacking leaves the pace at 0.7 times SpeedMutiplier.
    float regularSpeed() const override { return 0.7f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.7f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.7f * SpeedMutiplier; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
