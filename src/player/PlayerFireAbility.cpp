#include "player/PlayerFireAbility.h"

#include <algorithm>

#include "npc/NPC.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerAbility.h"

namespace rv {

using platform::Vec2;

void PlayerFireAbility::Update() {
    platform::GameObject& self = Owner();
    const float dt = GetEngine().GetTime().DeltaTime();
    const Vec2 at = platform::math::MoveTowards(self.Position().XY(), target, fireSpeed * dt);
    self.SetPosition(platform::Vec3(at, 0.0f));
    if (Vec2::Distance(at, target) < ARRIVED && !self.IsDestroyPending())
        GetEngine().Destroy(self);
}

void PlayerFireAbility::FixedUpdate() {
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    for (auto& [npc, destination] : moveNPCs)
        if (NPC* pushed = npc.Get())
            PlayerAbility::PushTowards(pushed->Owner(), destination, dt);
}

void PlayerFireAbility::OnTriggerEnter(platform::Collider& other) {
    if (!Enabled())
        return;
    NPC* npc = other.Owner().GetComponent<NPC>();
    Player* p = player.Get();
    // Map things without a creature script meet the player through CarriedPlayer().
    if (!npc || !p || PlayerAbility::IsCart(*npc) || npc->GetNPCData().isDying)
        return;
    if (npc->CanBeKilledBy(*p)) {
        if (volley) {
            auto& eaten = volley->eaten;
            if (std::any_of(eaten.begin(), eaten.end(), [&](const auto& h) { return h.Is(npc); }))
                return;
            eaten.push_back(*npc);
        }
        p->Kill(*npc);
        if (!Owner().IsDestroyPending())
            GetEngine().Destroy(Owner());
        return;
    }
    if (!moveTargetThatCantKill || Pushes(*npc))
        return;
    npc->SetDoUpdates(false);
    const Vec2 here = Owner().Position().XY();
    const Vec2 position = npc->Owner().Position().XY();
    Vec2 away = other.ClosestPoint(here) - here;
    // From inside the creature's collider the closest point is the fireball itself.
    if (away.SqrLength() < 1e-8f)
        away = position - here;
    if (away.SqrLength() < 1e-8f)
        away = Owner().Up();
    moveNPCs.emplace_back(*npc, position + away.Normalized() * PUSH_DISTANCE);
}

void PlayerFireAbility::OnDestroy() {
    for (auto& [npc, destination] : moveNPCs)
        if (NPC* pushed = npc.Get())
            pushed->SetDoUpdates(true);
    moveNPCs.clear();
}

void PlayerFireAbility::RemapReferences(const platform::CloneMap&) {
    // A copy flies its own breath.
    moveNPCs.clear();
    volley.reset();
}

Player* PlayerFireAbility::CarriedPlayer() const {
    return player.Get();
}

bool PlayerFireAbility::Pushes(const NPC& npc) const {
    return std::any_of(moveNPCs.begin(), moveNPCs.end(),
                       [&](const auto& entry) { return entry.first.Is(&npc); });
}

}  // namespace rv
