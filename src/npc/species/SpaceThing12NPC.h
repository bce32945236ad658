// SpaceThing12NPC: a variant of SpaceThingNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/SpaceThingNPC.h"
#include "platform/core/Component.h"

namespace rv {

class SpaceThing12NPC : public platform::ComponentOf<SpaceThing12NPC, SpaceThingNPC> {
public:
    int attackDamage() const override { return 5; }
};

}  // namespace rv
