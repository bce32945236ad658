/*
 * Holds the cart still until its updates are switched on, then runs the normal NPC step and a
 * repeating distance check. The check timer advances only while updates are on, so waiting never
 * hurts a target.
 */
#include "npc/species/CartNPC.h"

#include "npc/NPCMove.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace rv {

void CartNPC::Start() {
    NPC::Start();
    // The level script starts it when the level is ready.
    doUpdates = false;
    if (auto* animator = Owner().GetComponent<platform::Animator>())
        animator->SetEnabled(false);
}

void CartNPC::FixedUpdate() {
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    if (!doUpdates) {
        // With no path there is no next position to face, so the cart keeps its heading.
        if (!Move().CurrentPath().empty())
            TurnBodyTowards(Move().GetNewPosition(GetPosition(), nullptr, Behaviour::Neutral, dt));
        return;
    }
    NPC::FixedUpdate();
    checkPlayerTimer += dt;
    if (checkPlayerTimer >= timeToCheckPlayer) {
        // Subtracting keeps the remainder: a timer at 1.25 goes on from 0.25, so the checks don't
        // drift.
        checkPlayerTimer -= timeToCheckPlayer;
        CheckPlayer();
    }
}

void CartNPC::CheckPlayer() {
    const platform::Vec3 here = GetPosition();
    const float radius = thisNPC().regularViewRadius;
    for (NPCTarget* target : TargetsToFollow()) {
        const platform::Vec3 at = target->GetPosition();
        const float dx = at.x - here.x;
        const float dy = at.y - here.y;
        // Squared lengths save a root; exactly at the radius is still unhurt.
        if (dx * dx + dy * dy > radius * radius)
            target->TakeDamage(1, this);
    }
}

}  // namespace rv
