// Rabbit9NPC: a variant of Rabbit2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Rabbit2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Changes just the roaming speed and the reaction rule; escaping and attacking speeds stay those
// inherited from Rabbit2NPC.
class Rabbit9NPC : public platform::ComponentOf<Rabbit9NPC, Rabbit2NPC> {
public:
    float regularSpeed() const override { return 2.0f * SpeedMutiplier; }
    ReactionRule GetReactionRule() const override { return ReactionRule::F; }
};

}  // namespace rv
