// StalkerStoneNPC: it hurts whatever it runs into, except that a player at the maximum score
// breaks it.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class StalkerStoneNPC : public platform::ComponentOf<StalkerStoneNPC, NPC> {
public:
    using ComponentOf::ComponentOf;

    void OnCollisionEnter(const platform::Collision& collision) override;
};

}  // namespace rv
