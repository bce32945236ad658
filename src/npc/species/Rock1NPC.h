// Rock1NPC: a species of its own.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

// Supplies the figures for a harmless NPC with no view range that moves at one speed in every
// behaviour. It adds no behaviour of its own: movement and reactions come from NPC, steered by
// these values and rules.
class Rock1NPC : public platform::ComponentOf<Rock1NPC, NPC> {
public:
    // The product is zero whatever the multiplier, so scaling view radii leaves this species
    // unchanged.
    float regularViewRadius() const override { return 0.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 0.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 1.0f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.0f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.0f * SpeedMutiplier; }
    int killExp() const override { return 1; }
    int attackDamage() const override { return 0; }
    ReactionRule GetReactionRule() const override { return ReactionRule::F; }
    KillRule GetKillRule() const override { return KillRule::size; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {}
    };

    // The caller owns the new record.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
