#include "player/PlayerAbility.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "npc/NPC.h"
#include "npc/Species.h"
#include "platform/anim/Animator.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerAbilityTimer.h"
#include "player/PlayerMove.h"
#include "profile/PlayerData.h"

namespace rv {

void PlayerAbility::Action() {
    // Without an action nothing would ever finish it and clear doAction.
    if (!HasAction() || !isActionReady)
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

void PlayerAbility::RemapReferences(const platform::CloneMap& map) {
    map.Remap(area);
}

Player* PlayerAbility::GetPlayer() const {
    return Owner().GetComponentInParent<Player>();
}

PlayerMove* PlayerAbility::GetMove() const {
    return Owner().GetComponentInParent<PlayerMove>();
}

platform::Animator* PlayerAbility::CharacterAnimator() const {
    return Owner().GetComponent<platform::Animator>();
}

void PlayerAbility::SetAbilityFlag(bool on) const {
    if (platform::Animator* animator = CharacterAnimator(); animator && animator->HasParameter(ABILITY_FLAG))
        animator->SetBool(ABILITY_FLAG, on);
}

int PlayerAbility::StrikeCreaturesIn(const platform::Collider& area, float freezeTime) const {
    Player* player = GetPlayer();
    if (!player)
        return 0;
    // Gathered first: eating switches colliders off and may take objects away.
    std::vector<platform::Handle<NPC>> creatures;
    for (platform::Collider* collider : area.Overlap()) {
        NPC* npc = collider->Owner().GetComponent<NPC>();
        if (!npc || npc->GetNPCData().isDying)
            continue;
        if (std::none_of(creatures.begin(), creatures.end(), [&](const auto& h) { return h.Is(npc); }))
            creatures.emplace_back(npc);
    }
    int eaten = 0;
    for (const platform::Handle<NPC>& handle : creatures) {
        NPC* npc = handle.Get();
        if (!npc || npc->GetNPCData().isDying)
            continue;
        if (npc->CanBeKilledBy(*player)) {
            player->Kill(*npc);
            ++eaten;
        } else if (freezeTime > 0.0f) {
            npc->Freeze(freezeTime);
        }
    }
    return eaten;
}

}  // namespace rv
