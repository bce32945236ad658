// HorsemanNPC and its variants: chases a smaller player for at most 5 s with a wide view,
// then ignores it for 5 s before it may chase again.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class HorsemanNPC : public platform::ComponentOf<HorsemanNPC, NPC> {
public:
    enum class State { idle = 0, attack = 1, ignore = 2 };
    // World units, whatever the species' own view.
    static constexpr float CHASE_VIEW = 10.0f;
    static constexpr float CHASE_TIME = 5.0f;
    static constexpr float IGNORE_TIME = 5.0f;

    using ComponentOf::ComponentOf;

    State CurrentState() const { return currentState; }

    void FixedUpdate() override;

protected:
    bool IsInIgnoreState() const override { return currentState == State::ignore; }

private:
    platform::Routine Attack(unsigned cycle);
    platform::Routine Ignore(unsigned cycle);

    State currentState = State::idle;
    // The running cycle; a routine of an earlier one does nothing when it wakes.
    unsigned cycle = 0;
};

}  // namespace rv
