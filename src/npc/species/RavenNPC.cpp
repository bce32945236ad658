/*
 * Starts with the marker hidden and ignores toggles while updates are off.
 */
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

}  // namespace rv
