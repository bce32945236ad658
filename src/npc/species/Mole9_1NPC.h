// Mole9_1NPC: a variant of Mole2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Mole2NPC.h"
#include "platform/core/Component.h"

namespace rv {

class Mole9_1NPC : public platform::ComponentOf<Mole9_1NPC, Mole2NPC> {
public:
};

}  // namespace rv
