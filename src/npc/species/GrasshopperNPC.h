// GrasshopperNPC: a species of its own, a hopper.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HopperNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Supplies the figures for a harmless hopper with short, quick flights. Resting, flying and
// obstacle handling come from HopperNPC, and one speed serves roaming, escaping and attacking
// alike.
class GrasshopperNPC : public platform::ComponentOf<GrasshopperNPC, HopperNPC> {
public:
    float regularViewRadius() const override { return 3.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 4.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 2.1f * SpeedMutiplier; }
    float escapingSpeed() const override { return 2.1f * SpeedMutiplier; }
    float attackingSpeed() const override { return 2.1f * SpeedMutiplier; }
    int killExp() const override { return 3; }
    int attackDamage() const override { return 0; }
    ReactionRule GetReactionRule() const override { return ReactionRule::H; }
    KillRule GetKillRule() const override { return KillRule::size; }
    // A third of ButterflyNPC's 1.5, so even at the higher speed of 2.1 against 1.5 a flight
    // covers less ground.
    float MovementTime() const override { return 0.5f; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {}
    };

    // The caller owns the new record.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
