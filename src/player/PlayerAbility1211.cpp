#include "player/PlayerAbility1211.h"

#include <algorithm>

#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerMove.h"

namespace rv {

using platform::Vec2;

void PlayerAbility1211::StartAction() {
    doAction = true;
    SetAbilityFlag(true);
    if (platform::Animator* animator = CharacterAnimator(); animator && animator->HasParameter("Vertical"))
        animator->SetFloat("Vertical", 0.0f);
    if (PlayerMove* move = GetMove()) {
        move->handleInput = false;
        move->movement = {};
    }
    animationTime = 0.0f;
    if (platform::GameObject* h = head.Get())
        h->SetActive(true);
    StopBody();
    const Player* player = GetPlayer();
    radius = player ? player->Owner().LocalScale().x * RADIUS_PER_SCALE : 0.0f;
    Bite(true);
    for (auto& [npc, destination] : targets)
        if (NPC* held = npc.Get())
            held->SetEnabled(false);
    StartRoutine(SecondBite());
}

platform::Routine PlayerAbility1211::SecondBite() {
    co_await platform::WaitSeconds(ANIMATION_LENGTH / 2.0f);
    const Player* player = GetPlayer();
    if (player && !player->IsUntouchable())
        Bite(false);
}

void PlayerAbility1211::Bite(bool throwTheRest) {
    Player* player = GetPlayer();
    if (!player || radius <= 0.0f)
        return;
    const Vec2 here = Owner().Position().XY();
    for (platform::Collider* collider :
         platform::PhysicsWorld::Of(GetEngine()).OverlapCircleAll(here, radius)) {
        NPC* npc = collider->Owner().GetComponent<NPC>();
        // Map things meet the player through the head.
        if (!npc || npc->GetNPCData().isDying)
            continue;
        // The first bite eats even a cart; the second and the throw leave carts alone.
        if (!throwTheRest && PlayerAbility::IsCart(*npc))
            continue;
        if (npc->CanBeKilledBy(*player)) {
            player->Kill(*npc);
            continue;
        }
        if (!throwTheRest || PlayerAbility::IsCart(*npc) ||
            std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.first.Is(npc); }))
            continue;
        const Vec2 closest = collider->ClosestPoint(here);
        Vec2 out = closest - here;
        const float d = out.Length();
        if (d >= radius)
            continue;
        // A creature right on the centre goes out the way it faces.
        if (d < 1e-6f)
            out = npc->Owner().Up();
        targets.emplace_back(*npc, npc->Owner().Position().XY() + out.Normalized() * (radius - d));
    }
}

void PlayerAbility1211::DoingAction(float time) {
    if (animationTime > ANIMATION_LENGTH) {
        FinishAction();
        return;
    }
    animationTime += time;
    for (auto& [npc, destination] : targets)
        if (NPC* thrown = npc.Get())
            PushTowards(thrown->Owner(), destination, time);
}

void PlayerAbility1211::FinishAction() {
    doAction = false;
    if (PlayerMove* move = GetMove())
        move->handleInput = true;
    SetAbilityFlag(false);
    if (platform::GameObject* h = head.Get())
        h->SetActive(false);
    // Eaten or removed meanwhile: nothing to give back.
    for (auto& [npc, destination] : targets)
        if (NPC* held = npc.Get())
            held->SetEnabled(true);
    targets.clear();
    StopBody();
}

void PlayerAbility1211::StopBody() {
    if (Player* player = GetPlayer())
        if (auto* body = player->Owner().GetComponent<platform::Rigidbody>())
            body->SetVelocity({});
}

void PlayerAbility1211::RemapReferences(const platform::CloneMap& map) {
    PlayerAbility::RemapReferences(map);
    map.Remap(head);
    targets.clear();
}

}  // namespace rv
