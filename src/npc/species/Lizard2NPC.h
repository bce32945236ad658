// Lizard2NPC: a species of its own.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

// Supplies the figures for a slow, weak NPC that moves at 0.4 in every behaviour and deals 1
// damage. It adds no behaviour of its own: movement and reactions come from NPC, steered by these
// values and rules.
class Lizard2NPC : public platform::ComponentOf<Lizard2NPC, NPC> {
public:
    float regularViewRadius() const override { return 2.5f * ViewRadiusMultiplier; }
    // One unit wider than the regular radius before scaling.
    float escapingViewRadius() const override { return 3.5f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.4f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.4f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.4f * SpeedMutiplier; }
    int killExp() const override { return 2; }
    int attackDamage() const override { return 1; }
    ReactionRule GetReactionRule() const override { return ReactionRule::B; }
    KillRule GetKillRule() const override { return KillRule::size; }

protected:
    class Data : public NPCData {
    public:
        // Adds nothing to the NPCData defaults.
        explicit Data(const NPC& npc) : NPCData(npc) {}
    };

    // The caller owns the new record.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
