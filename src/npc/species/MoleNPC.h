// MoleNPC: a species of its own. After 2 s of escape it goes underground and stays
// there until the escape ends.
#pragma once

#include <memory>

#include "npc/NPC.h"
#include "npc/ReactionRules.h"
#include "platform/core/Component.h"

namespace rv {

class MoleNPC : public platform::ComponentOf<MoleNPC, NPC> {
public:
    float regularViewRadius() const override { return 2.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 3.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 0.4f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.5f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.6f * SpeedMutiplier; }
    int killExp() const override { return 4; }
    int attackDamage() const override { return 1; }
    ReactionRule GetReactionRule() const override { return ReactionRule::B; }
    KillRule GetKillRule() const override { return KillRule::size; }

    void FixedUpdate() override;
    bool IsInTheGround() const { return isInTheGround; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {}
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }

private:
    static constexpr float TIME_TO_BURROW = 2.0f;
    void GoUnderground();
    void ComeUp();

    float timeEscaping = 0.0f;
    bool isInTheGround = false;
};

}  // namespace rv
