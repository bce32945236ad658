#include "npc/species/RavenNPC.h"

namespace rv {

void RavenNPC::Start() {
    NPC::Start();
    HideEatableFlag();
}

void RavenNPC::ToggleEatableMarker() {
    if (doUpdates)
        NPC::ToggleEatableMarker();
}

void RavenNPC::SetSurviveModeSpeed() {
    SetRecordSpeeds(0.4f * SpeedMutiplier);
}

}  // namespace rv
