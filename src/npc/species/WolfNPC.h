// WolfNPC and its variants: when aggressive it crouches for a second, lunges at attacking
// speed for a second and rests for three. Escaping or losing its target ends the cycle at
// once. Bosses it watches come first among its targets, so it flees them before it minds
// the player.
#pragma once

#include <vector>

#include "npc/NPC.h"
#include "npc/NPCTargetHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

class WolfNPC : public platform::ComponentOf<WolfNPC, NPC> {
public:
    enum class State { idle = 0, wait = 1, attack = 2 };

    using ComponentOf::ComponentOf;

    State CurrentState() const { return currentState; }
    NPCTarget* TargetToAttack() const { return targetToAttack.Get(); }
    platform::Vec3 LastTargetPosition() const { return lastTargetPosition; }

    NPCTarget* FindPreferableTarget(const std::vector<NPCTarget*>& targets) const override;
    void FixedUpdate() override;
    // Back to `idle`; a running cycle ends with it.
    void ResetState();

private:
    platform::Routine Attack(unsigned cycle);

    State currentState = State::idle;
    NPCTargetHandle targetToAttack;
    platform::Vec3 lastTargetPosition;
    // The running cycle; a routine of an earlier one does nothing when it wakes.
    unsigned cycle = 0;
};

}  // namespace rv
