// CartNPC: it waits, turned towards its path, until the level starts it; then every second it
// hurts each watched target that has fallen too far behind.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class CartNPC : public platform::ComponentOf<CartNPC, NPC> {
public:
    using ComponentOf::ComponentOf;

    static constexpr float timeToCheckPlayer = 1.0f;

    void Start() override;
    void FixedUpdate() override;
    // Every watched target farther away than the regular view radius takes 1 damage.
    void CheckPlayer();

private:
    float checkPlayerTimer = 0.0f;
};

}  // namespace rv
