// Dino11NPC: a variant of DinoNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/DinoNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited dino with its own view radii, a single speed of 0.6 for every behaviour
// and 4 attack damage. The escaping radius is half a unit wider than the regular one before
// ViewRadiusMultiplier scales both.
class Dino11NPC : public platform::ComponentOf<Dino11NPC, DinoNPC> {
public:
    float regularViewRadius() const override { return 5.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 5.5f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.6f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.6f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.6f * SpeedMutiplier; }
    int attackDamage() const override { return 4; }
};

}  // namespace rv
