// Bear10NPC: a variant of Bear2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Bear2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// The speeds scale with SpeedMutiplier, unlike those of a variant written in plain units. The base
// is Bear2NPC, not BearNPC, so whatever is not overridden comes from there.
class Bear10NPC : public platform::ComponentOf<Bear10NPC, Bear2NPC> {
public:
    float regularSpeed() const override { return 0.7f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.7f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.7f * SpeedMutiplier; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
