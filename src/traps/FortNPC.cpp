#include "traps/FortNPC.h"

#include <algorithm>
#include <stdexcept>

#include "npc/NPCLevel.h"
#include "npc/NPCPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "traps/FortAttackLine.h"

namespace rv {

using platform::GameObject;
using platform::Vec3;

void FortNPC::RemapReferences(const platform::CloneMap& map) {
    map.Remap(attackLine);
    map.Remap(dome);
}

Vec3 FortNPC::GetPosition() const {
    return Owner().Position();
}

float FortNPC::AimTime() const {
    return BASE_AIM_TIME - AIM_TIME_PER_PERCENT * static_cast<float>(aimPercent);
}

bool FortNPC::IsEatableBy(const Player& player) const {
    return player.hasReachedMaxScore();
}

void FortNPC::Awake() {
    isDestroyed = false;
    NPCLevel* found = Owner().GetComponentInParent<NPCLevel>();
    if (!found)
        throw std::runtime_error("The NPC must be a children of a Level object");
    level = dynamic_cast<platform::Component*>(found);
    // Level scripts bring it in when its fight begins.
    Owner().SetActive(false);
}

void FortNPC::OnEnable() {
    const auto* l = dynamic_cast<const NPCLevel*>(level.Get());
    if (l && l->playMode() == PlayMode::Survive)
        StartRoutine(Hardening());
    StartRoutine(AttackLoop());
}

bool FortNPC::StillFighting() const {
    return Owner().ActiveInHierarchy() && Enabled() && !isDestroyed;
}

platform::Routine FortNPC::AttackLoop() {
    platform::Engine& engine = GetEngine();
    do {
        const float aim = AimTime();
        platform::Handle<GameObject> line;
        const auto* l = dynamic_cast<const NPCLevel*>(level.Get());
        const NPCPlayer* player = l ? l->GetPlayer() : nullptr;
        if (const GameObject* proto = attackLine.Get(); proto && player)
            line = FortAttackLine::Instantiate(*proto, Owner().Position(), player->GetPosition(), this, aim);
        const float pause = engine.GetRandom().Float(TimeAttackMin, TimeAttackMax) -
                            static_cast<float>(reduceTimeBeforeAttack);
        co_await platform::WaitSeconds(aim + std::max(0.0f, pause));
        if (GameObject* o = line.Get())
            engine.Destroy(*o);
    } while (StillFighting());
}

platform::Routine FortNPC::Hardening() {
    while (Owner().ActiveInHierarchy() && Enabled()) {
        co_await platform::WaitSeconds(HARDENING_PERIOD);
        ++reduceTimeBeforeAttack;
        aimPercent = std::min(MAX_AIM_PERCENT, aimPercent + 5);
    }
}

void FortNPC::OnTriggerEnter(platform::Collider& other) {
    const auto* player = other.Owner().GetComponent<NPCPlayer>();
    if (!player || !player->hasReachedMaxScore() || isDestroyed || isBeingDestroyed)
        return;
    StartRoutine(Destruction());
}

platform::Routine FortNPC::Destruction() {
    isBeingDestroyed = true;
    if (GameObject* d = dome.Get())
        d->SetActive(false);
    SetDestroyBool(true);
    co_await platform::WaitSeconds(DESTRUCTION_TIME);
    isBeingDestroyed = false;
    isDestroyed = true;
}

void FortNPC::Recover() {
    if (GameObject* d = dome.Get())
        d->SetActive(true);
    SetDestroyBool(false);
    isDestroyed = false;
}

void FortNPC::SetDestroyBool(bool value) {
    auto* animator = Owner().GetComponent<platform::Animator>();
    if (animator && animator->HasParameter(DESTROY_BOOL))
        animator->SetBool(DESTROY_BOOL, value);
}

}  // namespace rv
