// GiantNPC and its variant: close to a target it attacks, it stands still, winds up and
// stomps, hurting a smaller player or small creatures all around it once each.
#pragma once

#include <cstdint>
#include <memory>

#include "npc/NPC.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace rv {

class GiantNPC : public platform::ComponentOf<GiantNPC, NPC> {
public:
    enum class State { idle = 0, attack = 1 };
    static constexpr float REACH = 1.5f;

    using ComponentOf::ComponentOf;

    std::shared_ptr<platform::AudioClip> attackSound;

    State CurrentState() const { return currentState; }

    void Update() override;

private:
    platform::Routine Attack();
    void Stomp();

    State currentState = State::idle;
    uint8_t constraintsBeforeCycle = 0;
    bool braced = false;
};

}  // namespace rv
