// Mole9NPC: a variant of Mole2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Mole2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Changes just the roaming speed and the reaction rule; escaping and attacking speeds stay those
// inherited from Mole2NPC.
class Mole9NPC : public platform::ComponentOf<Mole9NPC, Mole2NPC> {
public:
    float regularSpeed() const override { return 1.5f * SpeedMutiplier; }
    ReactionRule GetReactionRule() const override { return ReactionRule::F; }
};

}  // namespace rv
