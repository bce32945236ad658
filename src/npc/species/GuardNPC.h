// GuardNPC: a species of its own.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

// Supplies the figures for a slow boss whose speed is the same in every behaviour. The boss setup
// happens in its data record, so a subclass that overrides CreateData with a record of its own has
// to repeat it.
class GuardNPC : public platform::ComponentOf<GuardNPC, NPC> {
public:
    float regularViewRadius() const override { return 4.5f * ViewRadiusMultiplier; }
    // One unit wider than the regular radius before scaling.
    float escapingViewRadius() const override { return 5.5f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.5f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.5f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.5f * SpeedMutiplier; }
    int killExp() const override { return 10; }
    int attackDamage() const override { return 2; }
    ReactionRule GetReactionRule() const override { return ReactionRule::O; }
    KillRule GetKillRule() const override { return KillRule::max; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) { SetBoss(); }
    };

    // Builds this class's Data, whose constructor makes the NPC a boss; the caller owns the
    // result.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
