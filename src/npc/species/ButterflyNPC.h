// ButterflyNPC: a species of its own, a hopper.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HopperNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Supplies the figures for a hopper that deals no damage and moves at one speed whatever its
// behaviour. Resting, flying and obstacle handling come from HopperNPC, while this class adds the
// flight time and the wish to be drawn on top.
class ButterflyNPC : public platform::ComponentOf<ButterflyNPC, HopperNPC> {
public:
    float regularViewRadius() const override { return 2.5f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 3.5f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 1.5f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.5f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.5f * SpeedMutiplier; }
    int killExp() const override { return 3; }
    int attackDamage() const override { return 0; }
    ReactionRule GetReactionRule() const override { return ReactionRule::H; }
    KillRule GetKillRule() const override { return KillRule::size; }
    float MovementTime() const override { return 1.5f; }

protected:
    // HopperNPC switches sorting layer and order at take-off and landing for a species whose row
    // has this flag set.
    bool DrawsAboveAllInFlight() const override { return true; }

    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {}
    };

    // The caller owns the new record.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
