// Mole8NPC: a variant of MoleNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/MoleNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Mole8NPC : public platform::ComponentOf<Mole8NPC, MoleNPC> {
public:
};

}  // namespace rv
