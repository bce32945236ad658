#include "player/PlayerAbility.h"

#include <algorithm>
#include <sstream>

#include "npc/NPC.h"
#include "npc/Species.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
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
    abilityCooldown = std::max(c - c / ROLLBACK_DIVISOR * rollback, c * MIN_COOLDOWN_SHARE);
    std::ostringstream line;
    line << "Player Ability Cooldown: " << abilityCooldown;
    platform::Log::Info(line.str());
}

void PlayerAbility::FixedUpdate() {
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    if (!doAction && !isActionReady) {
        timeSinceLastAction += dt;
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

bool PlayerAbility::IsCart(const NPC& npc) {
    return npc.GetSpecies().IsA("CartNPC");
}

void PlayerAbility::PushTowards(platform::GameObject& target, platform::Vec2 destination, float dt) {
    const float share = platform::math::Clamp01(dt * PUSH_RATE);
    if (auto* body = target.GetComponent<platform::Rigidbody>())
        body->MovePosition(platform::math::Lerp(body->Position(), destination, share));
    else
        target.SetPosition(platform::math::Lerp(target.Position().XY(), destination, share));
}

Player* PlayerAbility::GetPlayer() const {
    return Owner().GetComponentInParent<Player>();
}

PlayerMove* PlayerAbility::GetMove() const {
    return Owner().GetComponentInParent<PlayerMove>();
}

void PlayerAbility::SetAnimatorBool(const char* name, bool value) {
    auto* animator = Owner().GetComponent<platform::Animator>();
    if (animator && animator->HasParameter(name))
        animator->SetBool(name, value);
}

void PlayerAbility::SetAnimatorFloat(const char* name, float value) {
    auto* animator = Owner().GetComponent<platform::Animator>();
    if (animator && animator->HasParameter(name))
        animator->SetFloat(name, value);
}

}  // namespace rv
