#include "npc/species/HedgehogSpike.h"

#include "npc/NPC.h"
#include "npc/NPCPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace rv {

void HedgehogSpike::SetHedgehog(NPCTarget* source) {
    hedgehog = NPCTargetHandle(source);
}

NPCTarget* HedgehogSpike::Hedgehog() const {
    return hedgehog.Get();
}

void HedgehogSpike::Update() {
    if (spent)
        return;
    platform::GameObject& self = Owner();
    const platform::Vec2 here = self.Position().XY();
    const float distance = platform::Vec2::Distance(here, destination.XY());
    if (distance <= ARRIVED) {
        spent = true;
        GetEngine().Destroy(self);
        return;
    }
    self.SetPosition(
        platform::math::MoveTowards(here, destination.XY(), speed * GetEngine().GetTime().DeltaTime()));
    if (distance < 1.0f)
        if (auto* sprite = self.GetComponent<platform::SpriteRenderer>())
            sprite->color.a = distance;
}

void HedgehogSpike::OnTriggerEnter(platform::Collider& other) {
    if (spent || !Enabled() || !other.HasOwner())
        return;
    auto* player = other.Owner().GetComponent<NPCPlayer>();
    if (!player)
        return;
    spent = true;
    player->TakeDamage(damage, Hedgehog());
    GetEngine().Destroy(Owner());
    if (onDestroy)
        onDestroy();
}

}  // namespace rv
