// Boss1NPC: a species of its own. It never leaves the map and is slower in Survive mode.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

// A boss that sees far more while fleeing, 20 against 3 view multiples, and moves at one speed in
// all three states. Its two overridden methods adjust the shared start-up and movement; the
// getters and the data record supply the rest.
class Boss1NPC : public platform::ComponentOf<Boss1NPC, NPC> {
public:
    float regularViewRadius() const override { return 3.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 20.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.5f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.5f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.5f * SpeedMutiplier; }
    int killExp() const override { return 10; }
    int attackDamage() const override { return 2; }
    ReactionRule GetReactionRule() const override { return ReactionRule::I; }
    KillRule GetKillRule() const override { return KillRule::max; }

    // In Survive mode this passes 0.6 * SpeedMutiplier to SetRecordSpeeds, in place of the 0.5 the
    // getters give.
    void Start() override;
    void MoveAndRotate(NPCTarget* target, Behaviour reactionOnTarget) override;

protected:
    class Data : public NPCData {
    public:
        // SetBoss() runs after the NPCData constructor, so its switches replace the defaults set
        // there.
        explicit Data(const NPC& npc) : NPCData(npc) { SetBoss(); }
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
