// Plasm12NPC: a variant of PlasmNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/PlasmNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Plasm12NPC : public platform::ComponentOf<Plasm12NPC, PlasmNPC> {
public:
    int attackDamage() const override { return 5; }
};

}  // namespace rv
