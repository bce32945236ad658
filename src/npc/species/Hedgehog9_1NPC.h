// Hedgehog9_1NPC: a variant of HedgehogNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HedgehogNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Hedgehog9_1NPC : public platform::ComponentOf<Hedgehog9_1NPC, HedgehogNPC> {
public:
};

}  // namespace rv
