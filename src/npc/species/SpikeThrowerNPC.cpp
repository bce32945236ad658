#include "npc/species/SpikeThrowerNPC.h"

#include <string>

#include "npc/Species.h"
#include "npc/species/HedgehogSpike.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

using platform::Vec2;

namespace {
// Closer than this, the aim has no direction of its own: the thrower's facing is used.
constexpr float AIM_EPSILON = 1e-4f;
}  // namespace

bool SpikeThrowerNPC::StartCondition() {
    return thisNPC().isAttacking;
}

platform::Routine SpikeThrowerNPC::Achtung() {
    co_return;
}

void SpikeThrowerNPC::FixedUpdate() {
    NPC::FixedUpdate();
    if (!doUpdates || Owner().IsDestroyPending() || thisNPC().isDying)
        return;
    switch (currentState) {
        case State::attack: {
            const Vec2 here = Owner().Position().XY();
            if (Vec2::Distance(here, lastTargetPosition.XY()) > AIM_EPSILON) {
                const float heading = platform::math::HeadingDegrees(here, lastTargetPosition.XY());
                if (auto* body = Owner().GetComponent<platform::Rigidbody>())
                    body->MoveRotation(heading);
                else
                    Owner().SetRotation(heading);
            }
            break;
        }
        case State::achtung:
            if (NPCTarget* target = TargetToAttack())
                lastTargetPosition = target->GetPosition();
            TurnBodyTowards(lastTargetPosition.XY());
            break;
        case State::idle:
            if (StartCondition()) {
                NPCTarget* target = TargetToFollow();
                targetToAttack = NPCTargetHandle(target);
                if (target)
                    lastTargetPosition = target->GetPosition();
                StartRoutine(Achtung());
            }
            break;
    }
}

void SpikeThrowerNPC::Stop() {
    NPCData& d = thisNPC();
    d.canBeStucked = false;
    SetRecordSpeeds(0.0f);
}

void SpikeThrowerNPC::Release() {
    // The species' own switch, not always on: some variants are never stuck.
    thisNPC().canBeStucked = GetSpecies().canBeStucked;
    RestoreRecordSpeeds();
}

void SpikeThrowerNPC::FireSpikes() {
    const platform::GameObject* proto = protoSpike.Get();
    if (!proto || !proto->GetComponent<HedgehogSpike>()) {
        if (!reportedNoSpike)
            platform::Log::Warning(Owner().Name() + ": no spike template to throw");
        reportedNoSpike = true;
        return;
    }
    platform::GameObject& self = Owner();
    const Vec2 here = self.Position().XY();
    const Vec2 toTarget = lastTargetPosition.XY() - here;
    const Vec2 aim = toTarget.Length() > AIM_EPSILON
                         ? toTarget.Normalized()
                         : platform::math::Rotate(Vec2(0.0f, 1.0f), self.Rotation());
    const float reach = thisNPC().regularViewRadius;
    const float spread = SpreadDegrees();
    for (const float angle : {0.0f, spread, -spread}) {
        platform::GameObject& copy =
            GetEngine().Instantiate(*proto, here, self.Rotation() + angle, self.Parent());
        copy.SetLocalScale(self.LocalScale());
        auto* spike = copy.GetComponent<HedgehogSpike>();
        spike->destination = platform::Vec3(here + platform::math::Rotate(aim * reach, angle), 0.0f);
        spike->SetHedgehog(CreditsItself() ? this : nullptr);
        spike->SetEnabled(true);
    }
}

void SpikeThrowerNPC::RemapReferences(const platform::CloneMap& map) {
    NPC::RemapReferences(map);
    map.Remap(protoSpike);
}

}  // namespace rv
