/*
 * Runs the shared NPC collision handling first, then either destroys this object or damages the
 * target it hit.
 */
#include "npc/species/StalkerStoneNPC.h"

#include "npc/NPCPlayer.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"

namespace rv {

void StalkerStoneNPC::OnCollisionEnter(const platform::Collision& collision) {
    NPC::OnCollisionEnter(collision);
    if (!collision.gameObject)
        return;
    auto* target = collision.gameObject->GetComponent<NPCTarget>();
    if (!target)
        return;
    const auto* player = target->IsPlayer() ? dynamic_cast<const NPCPlayer*>(target) : nullptr;
    // An untouchable player at the maximum score does not break it and goes on to the damage call
    // below.
    if (player && !player->IsUntouchable() && player->hasReachedMaxScore()) {
        GetEngine().Destroy(Owner());
        return;
    }
    target->TakeDamage(thisNPC().attackDamage, this);
}

}  // namespace rv
