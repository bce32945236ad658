// Giant10NPC: a variant of GiantNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/GiantNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited giant to attack faster than it roams or escapes: 1.3 against 0.9, about
// 1.4 times, whatever SpeedMutiplier is. Its attack damage is 4.
class Giant10NPC : public platform::ComponentOf<Giant10NPC, GiantNPC> {
public:
    float regularSpeed() const override { return 0.9f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.9f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.3f * SpeedMutiplier; }
    int attackDamage() const override { return 4; }
};

}  // namespace rv
