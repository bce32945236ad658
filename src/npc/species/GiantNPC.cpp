#include "npc/species/GiantNPC.h"

#include <set>

#include "npc/NPCTargetRegistry.h"
#include "npc/Species.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

using platform::Vec2;

namespace {
constexpr const char* ATTACKING = "Attacking";
}

void GiantNPC::Update() {
    NPC::Update();
    if (!doUpdates || currentState != State::idle || !thisNPC().isAttacking || thisNPC().isDying ||
        Owner().IsDestroyPending())
        return;
    const NPCTarget* target = TargetToFollow();
    if (!target || Vec2::Distance(GetPosition().XY(), target->GetPosition().XY()) > REACH)
        return;
    StartRoutine(Attack());
}

platform::Routine GiantNPC::Attack() {
    currentState = State::attack;
    if (auto* body = Owner().GetComponent<platform::Rigidbody>()) {
        constraintsBeforeCycle = body->Constraints();
        body->SetConstraints(platform::Rigidbody::FREEZE_ALL);
        braced = true;
    }
    NPCData& d = thisNPC();
    d.canBeStucked = false;
    SetRecordSpeeds(0.0f);
    SetAnimatorBool(ATTACKING, true);
    co_await platform::WaitSeconds(2.0f);
    co_await platform::WaitSeconds(0.2f);
    co_await UntilUnfrozen();
    if (!thisNPC().isDying)
        Stomp();
    co_await platform::WaitSeconds(2.8f);
    co_await UntilUnfrozen();
    SetAnimatorBool(ATTACKING, false);
    co_await platform::WaitSeconds(0.1f);
    // A freeze that outlasts the wind-down must not be undone by the release.
    co_await UntilUnfrozen();
    // Its own constraints back, not none: a body free to spin would turn under every push.
    if (auto* own = Owner().GetComponent<platform::Rigidbody>(); own && braced)
        own->SetConstraints(constraintsBeforeCycle);
    braced = false;
    d.canBeStucked = GetSpecies().canBeStucked;
    RestoreRecordSpeeds();
    currentState = State::idle;
}

void GiantNPC::Stomp() {
    std::set<NPCTarget*> struck;
    for (platform::Collider* collider :
         SightRegistry().World().OverlapCircleAll(GetPosition().XY(), thisNPC().regularViewRadius)) {
        if (!collider->HasOwner() || &collider->Owner() == &Owner())
            continue;
        auto* target = collider->Owner().GetComponent<NPCTarget>();
        // A target with several colliders is stomped once.
        if (!target || target == this || !struck.insert(target).second)
            continue;
        const bool hurts = target->IsPlayer() ? target->GetLevel() < level : target->GetLevel() <= 2;
        if (hurts)
            target->TakeDamage(thisNPC().attackDamage, this);
    }
    PlaySound(attackSound);
}

}  // namespace rv
