// MoleNPC and its variants: after 2 s of escape it goes underground and stays there until the
// escape ends.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class MoleNPC : public platform::ComponentOf<MoleNPC, NPC> {
public:
    using ComponentOf::ComponentOf;

    void FixedUpdate() override;
    bool IsInTheGround() const { return isInTheGround; }

private:
    static constexpr float TIME_TO_BURROW = 2.0f;
    void GoUnderground();
    void ComeUp();

    float timeEscaping = 0.0f;
    bool isInTheGround = false;
};

}  // namespace rv
