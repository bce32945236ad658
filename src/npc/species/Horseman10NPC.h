// Horseman10NPC: a variant of HorsemanNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HorsemanNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited horseman to roam and escape at 1.0 but attack at 1.3, thirty percent
// faster, each scaled by SpeedMutiplier. Its attack damage is 4.
class Horseman10NPC : public platform::ComponentOf<Horseman10NPC, HorsemanNPC> {
public:
    float regularSpeed() const override { return 1.0f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.0f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.3f * SpeedMutiplier; }
    int attackDamage() const override { return 4; }
};

}  // namespace rv
