// RavenNPC: its marker stays as it is while its boss controller holds it still.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

class RavenNPC : public platform::ComponentOf<RavenNPC, NPC> {
public:
    using ComponentOf::ComponentOf;

    void Start() override;
    void ToggleEatableMarker() override;
};

}  // namespace rv
