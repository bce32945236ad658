// Rabbit9_1NPC: a variant of Rabbit2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Rabbit2NPC.h"
#include "platform/core/Component.h"

namespace rv {

class Rabbit9_1NPC : public platform::ComponentOf<Rabbit9_1NPC, Rabbit2NPC> {
public:
};

}  // namespace rv
