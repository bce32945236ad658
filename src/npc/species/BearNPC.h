// BearNPC: a species of its own.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

// Answers the shared creature's questions through virtual getters, so a variant can replace single
// numbers and keep the rest. Bear9NPC, for one, overrides only the speeds and the data record.
class BearNPC : public platform::ComponentOf<BearNPC, NPC> {
public:
    float regularViewRadius() const override { return 2.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 3.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.7f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.7f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.8f * SpeedMutiplier; }
    int killExp() const override { return 5; }
    // Zero: it takes no score from what it hurts.
    int attackDamage() const override { return 0; }
    ReactionRule GetReactionRule() const override { return ReactionRule::D; }
    KillRule GetKillRule() const override { return KillRule::size; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {}
    };

    // Data here means BearNPC::Data, even when called on a variant. A variant that needs other
    // switches must override this function as well as declare its own Data.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
