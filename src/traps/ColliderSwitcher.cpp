#include "traps/ColliderSwitcher.h"

#include "npc/NPCTarget.h"
#include "platform/core/GameObject.h"

namespace rv {

void ColliderSwitcher::OnTriggerEnter(platform::Collider& other) {
    if (!other.Owner().GetComponent<NPCTarget>()) return;
    if (platform::Collider* target = switchCollider.Get()) target->SetEnabled(switchOn);
}

}  // namespace rv
