// Rock12_2NPC: a variant of Rock2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Rock2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Gives the inherited Rock2NPC a single speed of 1.3, scaled by SpeedMutiplier, whether it roams,
// escapes or attacks; everything else is inherited.
class Rock12_2NPC : public platform::ComponentOf<Rock12_2NPC, Rock2NPC> {
public:
    float regularSpeed() const override { return 1.3f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.3f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.3f * SpeedMutiplier; }
};

}  // namespace rv
