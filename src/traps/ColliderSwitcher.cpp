/*
 * Sits on a trigger and, when an object carrying NPCTarget enters, sets the linked collider to a
 * fixed state. It is not a toggle: repeated entries set the same state, and leaving does not undo
 * it.
 */
#include "traps/ColliderSwitcher.h"

#include "npc/NPCTarget.h"
#include "platform/core/GameObject.h"

namespace rv {

void ColliderSwitcher::Make(platform::GameObject& trigger, platform::Collider& target, bool switchOn) {
    auto& switcher = trigger.AddComponent<ColliderSwitcher>();
    switcher.switchOn = switchOn;
    switcher.switchCollider = target;
}

void ColliderSwitcher::OnTriggerEnter(platform::Collider& other) {
    if (!other.Owner().GetComponent<NPCTarget>())
        return;
    if (platform::Collider* target = switchCollider.Get())
        target->SetEnabled(switchOn);
}

}  // namespace rv
