// Boss12NPC: chases the player for at most 3 s, then ignores it for 3 s, then waits for the
// next chase to start.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class Boss12NPC : public platform::ComponentOf<Boss12NPC, NPC> {
public:
    enum class State { idle = 0, attack = 1, ignore = 2 };

    static constexpr float ATTACK_TIME = 3.0f;
    static constexpr float IGNORE_TIME = 3.0f;
    // World units, whatever the multiplier: how far it looks while it chases.
    static constexpr float ATTACK_VIEW_RADIUS = 10.0f;

    using ComponentOf::ComponentOf;

    State CurrentState() const { return currentState; }

    void FixedUpdate() override;

protected:
    bool IsInIgnoreState() const override { return currentState == State::ignore; }

private:
    platform::Routine Attack(int cycle);
    platform::Routine Ignore(int cycle);
    void StartIgnore();

    State currentState = State::idle;
    // Each chase or rest bumps it: a routine of an older one finds it changed and stays quiet,
    // so it cannot cut a newer one short.
    int cycle = 0;
};

}  // namespace rv
