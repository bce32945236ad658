#include "traps/FortVolley.h"

#include <algorithm>
#include <cmath>

#include "npc/NPCPlayer.h"
#include "npc/NPCTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace rv {

using platform::Vec3;

void FortVolley::Update() {
    if (removed)
        return;
    const Vec3 here = Owner().Position();
    const float distance = std::hypot(destination.x - here.x, destination.y - here.y);
    if (distance <= ARRIVED) {
        // A miss: it vanishes; the line stays until the fort's loop takes it away.
        removed = true;
        GetEngine().Destroy(Owner());
        return;
    }
    const float step = std::min(distance, speed * GetEngine().GetTime().DeltaTime());
    Owner().SetPosition(Vec3(here.x + (destination.x - here.x) / distance * step,
                             here.y + (destination.y - here.y) / distance * step, here.z));
    const float left = distance - step;
    if (left < 1.0f)
        for (platform::Renderer* r : Owner().GetComponentsInChildren<platform::Renderer>())
            r->GetMaterial().color.a = left;
}

void FortVolley::OnTriggerEnter(platform::Collider& other) {
    if (removed || !Enabled())
        return;
    auto* player = other.Owner().GetComponent<NPCPlayer>();
    if (!player)
        return;
    player->TakeDamage(damage, dynamic_cast<NPCTarget*>(source.Get()));
    removed = true;
    GetEngine().Destroy(Owner());
    if (onDestroy)
        onDestroy();
}

}  // namespace rv
