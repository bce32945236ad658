#include "player/PlayerAbility11112.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"

namespace rv {

void PlayerAbility11112::StartAction() {
    doAction = true;
    runningTime = 0.0f;
    if (Player* player = GetPlayer()) {
        player->ApplyInvulnerability(ACTION_TIME);
        player->scoreDeMutiplierValue = REWARD_SHARE;
    }
    SetAbilityFlag(true);
    SetAlpha(GHOST_ALPHA);
}

void PlayerAbility11112::DoingAction(float time) {
    runningTime += time;
    if (runningTime >= ACTION_TIME)
        FinishAction();
}

void PlayerAbility11112::FinishAction() {
    doAction = false;
    runningTime = 0.0f;
    SetAlpha(1.0f);
    SetAbilityFlag(false);
    if (Player* player = GetPlayer())
        player->scoreDeMutiplierValue = 1.0f;
}

void PlayerAbility11112::SetAlpha(float alpha) const {
    if (auto* sprite = Owner().GetComponent<platform::SpriteRenderer>())
        sprite->color.a = alpha;
}

}  // namespace rv
