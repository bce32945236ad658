// Rock12_1NPC: a variant of Rock1NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Rock1NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Raises Rock1NPC's speed from 1.0 to 1.2 in every behaviour, still scaled by SpeedMutiplier; its
// zero view radii and zero damage are kept.
class Rock12_1NPC : public platform::ComponentOf<Rock12_1NPC, Rock1NPC> {
public:
    float regularSpeed() const override { return 1.2f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.2f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.2f * SpeedMutiplier; }
};

}  // namespace rv
