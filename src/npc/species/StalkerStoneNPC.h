// StalkerStoneNPC: a species of its own. It hurts whatever it runs into, except that a player
// at the maximum score breaks it.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

class StalkerStoneNPC : public platform::ComponentOf<StalkerStoneNPC, NPC> {
public:
    float regularViewRadius() const override { return 9.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 10.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.8f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.8f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.8f * SpeedMutiplier; }
    int killExp() const override { return 0; }
    int attackDamage() const override { return 20; }
    ReactionRule GetReactionRule() const override { return ReactionRule::F; }
    KillRule GetKillRule() const override { return KillRule::size; }

    void OnCollisionEnter(const platform::Collision& collision) override;

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) { SetBoss(); }
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
