/*
 * Runs the cycle of an ability from ready, through the action, to the cool-down and back to ready.
 * Action() clears the ready flags and calls StartAction(); FixedUpdate() then calls DoingAction()
 * until doAction is cleared, and only after that counts the cool-down.
 */
#include "player/PlayerAbility.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/PlayerAbilityTimer.h"
#include "player/PlayerMove.h"
#include "profile/PlayerData.h"

namespace rv {

void PlayerAbility::Action() {
    if (!isActionReady)
        return;
    isActionReady = false;
    oneSecondReady = false;
    StartAction();
}

PlayerAbilityTimer* PlayerAbility::Timer() const {
    return dynamic_cast<PlayerAbilityTimer*>(abilityTimer.Get());
}

void PlayerAbility::Start() {
    if (const PlayerMove* move = Owner().GetComponentInParent<PlayerMove>())
        abilityTimer = move->abilityTimer;
    const float c = abilityCooldown;
    const auto rollback = static_cast<float>(PlayerData::Instance().player.points.rollback);
    // A cool-down of 10 with 5 rollback points becomes 8.5; with 40 points the formula gives -2
    // and the floor of 1 applies. The result overwrites the scene's value.
    abilityCooldown = std::max(c - c / ROLLBACK_DIVISOR * rollback, c * MIN_COOLDOWN_SHARE);
    std::ostringstream line;
    line << "Player Ability Cooldown: " << abilityCooldown;
    platform::Log::Info(line.str());
}

void PlayerAbility::FixedUpdate() {
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    if (!doAction && !isActionReady) {
        timeSinceLastAction += dt;
        // A cool-down under one second sets this on its first tick.
        if (timeSinceLastAction > abilityCooldown - 1.0f)
            oneSecondReady = true;
        if (timeSinceLastAction > abilityCooldown) {
            isActionReady = true;
            timeSinceLastAction = 0.0f;
        }
        if (PlayerAbilityTimer* timer = Timer())
            timer->SetProgress(abilityCooldown > 0.0f ? timeSinceLastAction / abilityCooldown : 1.0f);
    } else if (doAction) {
        DoingAction(dt);
    }
}

}  // namespace rv
