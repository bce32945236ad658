/*
 * Replaces the golem's recorded speeds in Survive mode, and sends its movement through the variant
 * that works inside the map.
 */
#include "npc/species/GolemNPC.h"

#include "npc/NPCLevel.h"

namespace rv {

void GolemNPC::Start() {
    NPC::Start();
    // Without a level the speeds stay untouched.
    if (const NPCLevel* l = GameLevel(); l && l->playMode() == PlayMode::Survive)
        SetRecordSpeeds(0.6f * SpeedMutiplier);
}

void GolemNPC::MoveAndRotate(NPCTarget* target, Behaviour reactionOnTarget) {
    MoveAndRotateInsideTheMap(target, reactionOnTarget);
}

}  // namespace rv
