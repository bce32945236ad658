// Ufo12NPC: a variant of UfoNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/UfoNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Ufo12NPC : public platform::ComponentOf<Ufo12NPC, UfoNPC> {
public:
};

}  // namespace rv
