/*
 * Adds the boss's Survive speed after the shared start-up and sends its movement through the
 * version that holds it inside the map.
 */
#include "npc/species/Boss1NPC.h"

#include "npc/NPCLevel.h"

namespace rv {

void Boss1NPC::Start() {
    NPC::Start();
    // Without a level the getters' speeds stay in force.
    if (const NPCLevel* l = GameLevel(); l && l->playMode() == PlayMode::Survive)
        SetRecordSpeeds(0.6f * SpeedMutiplier);
}

void Boss1NPC::MoveAndRotate(NPCTarget* target, Behaviour reactionOnTarget) {
    MoveAndRotateInsideTheMap(target, reactionOnTarget);
}

}  // namespace rv
