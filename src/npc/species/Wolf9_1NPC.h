// Wolf9_1NPC: a variant of WolfNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/WolfNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Wolf9_1NPC : public platform::ComponentOf<Wolf9_1NPC, WolfNPC> {
public:
};

}  // namespace rv
