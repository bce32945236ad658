#include "traps/GasTrapCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "player/Player.h"
#include "traps/GasTrap.h"
#include "traps/TrapBite.h"

namespace rv {

void GasTrapCollider::OnCollisionEnter(const platform::Collision& collision) {
    GasTrap* eaten = trap.Get();
    Player* player = collision.gameObject ? collision.gameObject->GetComponent<Player>() : nullptr;
    // A second contact in the same step finds it gone already.
    if (!eaten || !eaten->Owner().ActiveInHierarchy() || !player || !eaten->IsEatableBy(*player))
        return;
    TrapBite::Give(*player);
    Owner().SetActive(false);
    eaten->Owner().SetActive(false);
    if (platform::GameObject* zone = eaten->viewZone.Get())
        zone->SetActive(false);
    else
        platform::Log::Info("GasTrapCollider: the eaten trap has no view zone");
}

}  // namespace rv
