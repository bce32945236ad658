// Bear9_1NPC: a variant of BearNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/BearNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Bear9_1NPC : public platform::ComponentOf<Bear9_1NPC, BearNPC> {
public:
};

}  // namespace rv
