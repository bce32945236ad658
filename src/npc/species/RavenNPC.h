// RavenNPC: a species of its own. Its marker stays as it is while its boss controller holds
// it still.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

class RavenNPC : public platform::ComponentOf<RavenNPC, NPC> {
public:
    float regularViewRadius() const override { return 10.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 11.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.7f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.7f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.7f * SpeedMutiplier; }
    int killExp() const override { return 10; }
    int attackDamage() const override { return 2; }
    ReactionRule GetReactionRule() const override { return ReactionRule::M; }
    KillRule GetKillRule() const override { return KillRule::max; }

    void Start() override;
    void ToggleEatableMarker() override;
    // Level scripts slow it down in Survive mode.
    void SetSurviveModeSpeed();

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) { SetBoss(); }
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
