#include "traps/CrystalTrapCollider.h"

#include "platform/core/GameObject.h"
#include "traps/CrystalTrap.h"
#include "traps/TrapBite.h"

namespace rv {

void CrystalTrapCollider::OnCollisionEnter(const platform::Collision& collision) {
    CrystalTrap* eaten = trap.Get();
    TrapBite::Bump(*this, eaten, eaten, eaten ? eaten->viewZone.Get() : nullptr, collision);
}

}  // namespace rv
