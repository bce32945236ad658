// CartNPC: a species of its own. It waits, turned towards its path, until the level starts
// it; then every second it hurts each watched target that has fallen too far behind.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

class CartNPC : public platform::ComponentOf<CartNPC, NPC> {
public:
    float regularViewRadius() const override { return 9.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 10.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.6f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.6f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.6f * SpeedMutiplier; }
    int killExp() const override { return 0; }
    int attackDamage() const override { return 0; }
    ReactionRule GetReactionRule() const override { return ReactionRule::F; }
    KillRule GetKillRule() const override { return KillRule::size; }

    static constexpr float timeToCheckPlayer = 1.0f;

    void Start() override;
    void FixedUpdate() override;
    // Every watched target farther away than the regular view radius takes 1 damage.
    void CheckPlayer();

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {
            canBeStucked = false;
            destroyWhenPathIsOver = false;
            destroyWhenOutOfMap = false;
        }
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }

private:
    float checkPlayerTimer = 0.0f;
};

}  // namespace rv
