// Dino11NPC: throws at any target it follows, also one it is fleeing from.
#pragma once

#include "npc/species/DinoNPC.h"

namespace rv {

class Dino11NPC : public platform::ComponentOf<Dino11NPC, DinoNPC> {
public:
    using ComponentOf::ComponentOf;

    bool IsAttacking() override { return TargetToFollow() != nullptr; }
};

}  // namespace rv
