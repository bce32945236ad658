#include "traps/CastleArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"

namespace rv {

using platform::Vec3;

Vec3 CastleArrow::GetPosition() const {
    return Owner().Position();
}

void CastleArrow::Update() {
    if (removed)
        return;
    const Vec3 here = Owner().Position();
    const float dx = destination.x - here.x, dy = destination.y - here.y;
    const float distance = std::hypot(dx, dy);
    const float step = speed * GetEngine().GetTime().DeltaTime();
    const Vec3 next = step >= distance
                          ? Vec3(destination.x, destination.y, here.z)
                          : Vec3(here.x + dx / distance * step, here.y + dy / distance * step, here.z);
    Owner().SetPosition(next);
    const float left = std::hypot(destination.x - next.x, destination.y - next.y);
    for (platform::Renderer* r : Owner().GetComponentsInChildren<platform::Renderer>())
        r->GetMaterial().color.a = std::clamp(left, 0.0f, 1.0f);
    if (left < ARRIVED)
        Remove();
}

void CastleArrow::OnTriggerEnter(platform::Collider& other) {
    if (removed || !Enabled())
        return;
    platform::GameObject& o = other.Owner();
    // Its fellow arrows, the castle that shot it and the zones it starts in do not stop it.
    if (o.GetComponent<CastleArrow>() || o.GetComponent<CastleAttack>() || o.GetComponent<CastleDangerZone>())
        return;
    if (auto* target = o.GetComponent<NPCTarget>())
        if (target->IsPlayer() || target->GetLevel() <= HURTS_UP_TO_LEVEL)
            target->TakeDamage(damage, this);
    Remove();
}

void CastleArrow::Remove() {
    removed = true;
    GetEngine().Destroy(Owner());
    if (onDestroy)
        onDestroy();
}

}  // namespace rv
