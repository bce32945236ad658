#include "player/PlayerAbility11211.h"

#include "platform/physics/Collider.h"

namespace rv {

void PlayerAbility11211::StartAction() {
    doAction = true;
    runningTime = 0.0f;
    SetAbilityFlag(true);
    if (platform::GameObject* b = area.Get()) {
        b->SetActive(true);
        boxCollider = b->GetComponent<platform::Collider>();
    }
}

void PlayerAbility11211::DoingAction(float time) {
    runningTime += time;
    // The step that ends the action still sweeps, before the box goes off.
    if (const platform::Collider* collider = boxCollider.Get())
        StrikeCreaturesIn(*collider, 0.0f);
    if (runningTime >= ACTION_TIME)
        FinishAction();
}

void PlayerAbility11211::FinishAction() {
    doAction = false;
    SetAbilityFlag(false);
    if (platform::GameObject* b = area.Get())
        b->SetActive(false);
}

}  // namespace rv
