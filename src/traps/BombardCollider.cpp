#include "traps/BombardCollider.h"

#include "platform/physics/Collision.h"
#include "player/Player.h"
#include "traps/Bombard.h"
#include "traps/TrapBite.h"

namespace rv {

void BombardCollider::OnCollisionEnter(const platform::Collision& collision) {
    Bombard* eaten = bombard.Get();
    Player* player = collision.gameObject ? collision.gameObject->GetComponent<Player>() : nullptr;
    // A second contact in the same step finds it gone already.
    if (!eaten || !eaten->Owner().ActiveInHierarchy() || !player || !eaten->IsEatableBy(*player))
        return;
    TrapBite::Give(*player);
    eaten->Deactivate();
}

}  // namespace rv
