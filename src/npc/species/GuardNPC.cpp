#include "npc/species/GuardNPC.h"

#include <algorithm>
#include <set>
#include <string>

#include "npc/NPCPlayer.h"
#include "npc/NPCTargetRegistry.h"
#include "npc/Species.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr const char* WAITING = "Waiting";
constexpr const char* ATTACKING = "Attacking";
// Closer than this the target gives no direction; the guard strikes where it faces.
constexpr float AIM_EPSILON = 1e-4f;
}  // namespace

void GuardNPC::FixedUpdate() {
    NPC::FixedUpdate();
    if (!doUpdates || Owner().IsDestroyPending() || thisNPC().isDying)
        return;
    if (currentState != State::idle) {
        TurnBodyTowards(lastTargetPosition.XY());
        return;
    }
    if (!thisNPC().isAttacking)
        return;
    NPCTarget* target = TargetToFollow();
    if (!target)
        return;
    targetToAttack = NPCTargetHandle(target);
    lastTargetPosition = target->GetPosition();
    StartRoutine(Attacking());
}

void GuardNPC::UpdateTargetsInViewRange() {
    NPC::UpdateTargetsInViewRange();
    const NPCPlayer* player = nullptr;
    bool busy = false;
    for (size_t i = 0; i < targetsInViewRangeTyped.size(); ++i) {
        const NPCTarget* t = targetsInViewRange[i].Get() ? targetsInViewRangeTyped[i] : nullptr;
        if (!t)
            continue;
        if (t->IsPlayer())
            player = dynamic_cast<const NPCPlayer*>(t);
        else if (!t->IsBoss() && (t->GetLevel() == 4 || t->GetLevel() == 5))
            busy = true;
    }
    if (!player || !busy || player->hasReachedMaxScore())
        return;
    for (size_t i = 0; i < targetsInViewRangeTyped.size(); ++i)
        if (targetsInViewRangeTyped[i] == player) {
            targetsInViewRange.erase(targetsInViewRange.begin() + static_cast<std::ptrdiff_t>(i));
            targetsInViewRangeTyped.erase(targetsInViewRangeTyped.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

platform::Routine GuardNPC::Attacking() {
    currentState = State::wait;
    SetAnimatorBool(WAITING, true);
    SetRecordSpeeds(0.0f);
    co_await platform::WaitSeconds(1.0f);
    co_await UntilUnfrozen();
    if (auto* body = Owner().GetComponent<platform::Rigidbody>()) {
        constraintsBeforeCycle = body->Constraints();
        body->SetConstraints(platform::Rigidbody::FREEZE_ALL);
        braced = true;
    }
    co_await platform::WaitSeconds(0.5f);
    co_await UntilUnfrozen();
    if (!thisNPC().isAttacking || thisNPC().isDying) {
        Release();
        co_return;
    }
    currentState = State::attack;
    SetAnimatorBool(ATTACKING, true);
    co_await platform::WaitSeconds(0.1f);
    co_await UntilUnfrozen();
    SetAnimatorBool(ATTACKING, false);
    co_await platform::WaitSeconds(0.6f);
    co_await UntilUnfrozen();
    if (!thisNPC().isDying)
        Strike();
    co_await platform::WaitSeconds(1.3f);
    co_await UntilUnfrozen();
    Release();
}

std::vector<Vec2> GuardNPC::AttackWedge(Vec3 at) const {
    const Vec2 here = Owner().Position().XY();
    const Vec2 toTarget = at.XY() - here;
    const Vec2 aim = toTarget.Length() > AIM_EPSILON
                         ? toTarget.Normalized()
                         : platform::math::Rotate(Vec2(0.0f, 1.0f), Owner().Rotation());
    const Vec2 reach = aim * (GetNPCData().regularViewRadius + 1.0f);
    return {here, here + platform::math::Rotate(reach, WEDGE_HALF_ANGLE),
            here + platform::math::Rotate(reach, -WEDGE_HALF_ANGLE)};
}

void GuardNPC::Strike() {
    PlaySound(attackSound);
    // Queried in world space: the wedge needs no collider of the guard's own.
    const std::vector<platform::Collider*> overlapped = SightRegistry().World().OverlapPolygonAll(
        AttackWedge(lastTargetPosition), platform::QueryFilter::Solid());
    platform::Log::Info("overlappedColliders: " + std::to_string(overlapped.size()));
    std::set<NPCTarget*> struck;
    for (platform::Collider* collider : overlapped) {
        if (!collider->HasOwner() || &collider->Owner() == &Owner())
            continue;
        auto* target = collider->Owner().GetComponent<NPCTarget>();
        // A target with several colliders is struck once.
        if (!target || target == this || !struck.insert(target).second)
            continue;
        if (target->IsPlayer() ? target->IsUntouchable() : target->IsBoss())
            continue;
        target->TakeDamage(thisNPC().attackDamage, this);
    }
}

void GuardNPC::Release() {
    // Its own constraints back, not none: a body free to spin would turn under every push.
    if (auto* body = Owner().GetComponent<platform::Rigidbody>(); body && braced)
        body->SetConstraints(constraintsBeforeCycle);
    braced = false;
    RestoreRecordSpeeds();
    SetAnimatorBool(WAITING, false);
    currentState = State::idle;
}

}  // namespace rv
