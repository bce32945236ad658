// HorsemenGroup11NPC: a variant of HorsemenGroupNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HorsemenGroupNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited group so that it roams at 0.8 and speeds up to 1.1 both to escape and to
// attack, each scaled by SpeedMutiplier, with 4 attack damage.
class HorsemenGroup11NPC : public platform::ComponentOf<HorsemenGroup11NPC, HorsemenGroupNPC> {
public:
    float regularSpeed() const override { return 0.8f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.1f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.1f * SpeedMutiplier; }
    int attackDamage() const override { return 4; }
};

}  // namespace rv
