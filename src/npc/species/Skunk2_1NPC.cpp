/*
 * Logs whether the current player could kill this NPC, then toggles the marker as usual.
 */
#include "npc/species/Skunk2_1NPC.h"

#include "npc/NPCLevel.h"
#include "platform/core/Log.h"

namespace rv {

void Skunk2_1NPC::ToggleEatableMarker() {
    const NPCLevel* l = GameLevel();
    // Without a level or player just the log is skipped.
    if (const NPCPlayer* player = l ? l->GetPlayer() : nullptr)
        platform::Log::Info(std::string("Skunk - ToggleEatableMarker: ") +
                            (CanBeKilledBy(*player) ? "True" : "False"));
    NPC::ToggleEatableMarker();
}

}  // namespace rv
