// GiantsGroup11NPC: a variant of GiantsGroupNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/GiantsGroupNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited group so that it roams at 0.7 but both escapes and attacks at 0.9, each
// scaled by SpeedMutiplier, with an attack damage of 2.
class GiantsGroup11NPC : public platform::ComponentOf<GiantsGroup11NPC, GiantsGroupNPC> {
public:
    float regularSpeed() const override { return 0.7f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.9f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.9f * SpeedMutiplier; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
