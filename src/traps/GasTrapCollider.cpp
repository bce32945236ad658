#include "traps/GasTrapCollider.h"

#include "platform/core/GameObject.h"
#include "traps/GasTrap.h"
#include "traps/TrapBite.h"

namespace rv {

void GasTrapCollider::OnCollisionEnter(const platform::Collision& collision) {
    GasTrap* eaten = trap.Get();
    TrapBite::Bump(*this, eaten, eaten, eaten ? eaten->viewZone.Get() : nullptr, collision);
}

}  // namespace rv
