#include "traps/CastleDangerZone.h"

#include <algorithm>

#include "fx/MusicPlayer.h"
#include "map/RandomPointInCollider.h"
#include "npc/NPCTarget.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "traps/Bombard.h"
#include "traps/CastleAttack.h"

namespace rv {

using platform::Component;
using platform::Handle;

namespace {
constexpr float BANG_MIN_DISTANCE = 1.0f;
constexpr float BANG_MAX_DISTANCE = 20.0f;

Component* TargetComponent(platform::Collider& other) {
    for (Component* c : other.Owner().GetComponents<Component>())
        if (dynamic_cast<NPCTarget*>(c))
            return c;
    return nullptr;
}
}  // namespace

void CastleDangerZone::RemapReferences(const platform::CloneMap& map) {
    map.Remap(sprite);
    map.Remap(castle);
    map.Remap(bangObject);
}

float CastleDangerZone::PauseLength() const {
    if (coolDownTime != 0)
        return std::max(0.0f, static_cast<float>(coolDownTime) - TIME_TO_FADE_IN);
    return static_cast<float>(GetEngine().GetRandom().Int(RANDOM_PAUSE_MIN, RANDOM_PAUSE_MAX));
}

std::vector<NPCTarget*> CastleDangerZone::Targets() const {
    std::vector<NPCTarget*> out;
    for (const auto& t : targets)
        if (auto* target = dynamic_cast<NPCTarget*>(t.Get()))
            out.push_back(target);
    return out;
}

void CastleDangerZone::Start() {
    coolDownTimer = PauseLength();
    SetWarningAlpha(0.0f);
}

void CastleDangerZone::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (coolDownTimer > 0.0f) {
        coolDownTimer -= dt;
        // Held every frame: the player's size steps give tile layers, the warning's among
        // them, a fresh material.
        SetWarningAlpha(0.0f);
        return;
    }
    if (fadeInTimer < TIME_TO_FADE_IN) {
        fadeInTimer += dt;
        SetWarningAlpha(std::min(1.0f, fadeInTimer / TIME_TO_FADE_IN));
        if (fadeInTimer < TIME_TO_FADE_IN)
            return;
    }
    fadeInTimer = 0.0f;
    SetWarningAlpha(0.0f);
    coolDownTimer = PauseLength();
    Strike();
}

void CastleDangerZone::SetWarningAlpha(float alpha) {
    if (platform::GameObject* warning = sprite.Get())
        for (platform::Renderer* r : warning->GetComponentsInChildren<platform::Renderer>(true))
            r->GetMaterial().color.a = alpha;
}

void CastleDangerZone::Strike() {
    if (CastleAttack* c = castle.Get())
        c->Attack();
    if (damageAtAttack <= 0)
        return;
    // A copy: a hurt target may leave the zone, or be destroyed, while the others are hurt.
    const std::vector<Handle<Component>> inside = targets;
    for (const auto& t : inside)
        if (auto* target = dynamic_cast<NPCTarget*>(t.Get()))
            target->TakeDamage(damageAtAttack, nullptr);
    if (!showBangsOnAttack)
        return;
    auto* zone = Owner().GetComponent<platform::PolygonCollider>();
    if (!zone)
        return;
    const RandomPointInCollider points(*zone);
    for (const platform::Vec2& p : points.squarePoints)
        Bang(p.x, p.y);
}

void CastleDangerZone::Bang(float x, float y) {
    const platform::GameObject* proto = bangObject.Get();
    if (!proto)
        return;
    platform::GameObject& bang = GetEngine().Instantiate(*proto, &Owner());
    bang.SetPosition(platform::Vec3(x, y, 0.0f));
    auto* source = bang.GetComponent<platform::AudioSource>();
    if (!source)
        source = &bang.AddComponent<platform::AudioSource>();
    source->rolloff = platform::AudioSource::Rolloff::linear;
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    source->dopplerLevel = 0.0f;
    source->minDistance = BANG_MIN_DISTANCE;
    source->maxDistance = BANG_MAX_DISTANCE;
    const MusicPlayer* music = MusicPlayer::Player();
    source->mute = music && music->MutedEffects();
    for (platform::Renderer* r : bang.GetComponentsInChildren<platform::Renderer>())
        r->sortingOrder = BANG_SORTING_ORDER;
    if (auto* animator = bang.GetComponent<platform::Animator>())
        animator->Play(Bombard::BANG_ANIMATION);
    if (bangSound)
        source->PlayOneShot(bangSound);
    GetEngine().Destroy(bang, BANG_LIFETIME);
}

void CastleDangerZone::OnTriggerEnter(platform::Collider& other) {
    Component* target = TargetComponent(other);
    if (!target)
        return;
    for (const auto& t : targets)
        if (t.Get() == target)
            return;
    targets.emplace_back(target);
}

void CastleDangerZone::OnTriggerExit(platform::Collider& other) {
    Component* target = TargetComponent(other);
    std::erase_if(targets, [&](const Handle<Component>& t) { return !t.Get() || t.Get() == target; });
}

}  // namespace rv
