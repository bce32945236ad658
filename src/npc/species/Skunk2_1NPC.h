// Skunk2_1NPC: logs each marker toggle.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class Skunk2_1NPC : public platform::ComponentOf<Skunk2_1NPC, NPC> {
public:
    using ComponentOf::ComponentOf;

    void ToggleEatableMarker() override;
};

}  // namespace rv
