#include "traps/Bombard.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"

namespace rv {

using platform::Vec2;

namespace {

Vec2 Flat(platform::Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

void Bombard::Start() {
    if (const Player* p = player.Get())
        lastPlayerPosition = Flat(p->GetPosition());
}

void Bombard::Update() {
    const Vec2 at = Flat(Owner().Position());
    const Vec2 d = lastPlayerPosition - at;
    const float heading = std::atan2(d.y, d.x) * platform::math::RAD2DEG - 90.0f;
    const float t = std::clamp(TURN_FACTOR * GetEngine().GetTime().DeltaTime(), 0.0f, 1.0f);
    Owner().SetRotation(platform::math::LerpAngle(Owner().Rotation(), heading, t));
}

void Bombard::FixedUpdate() {
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    switch (currentState) {
        case State::seek:
            Seek();
            break;
        case State::aim:
            Aim(dt);
            break;
        case State::fire:
            Fire(dt);
            break;
        case State::reload:
            Reload(dt);
            break;
    }
}

void Bombard::Seek() {
    const Player* p = player.Get();
    if (!p)
        return;
    const Vec2 target = Flat(p->GetPosition());
    if ((target - Flat(Owner().Position())).Length() >= viewRadius)
        return;
    lastPlayerPosition = target;
    DestroyLive(zone);
    if (const platform::GameObject* proto = protoZone.Get()) {
        platform::GameObject& made = GetEngine().Instantiate(*proto, target, 0.0f);
        made.AddComponent<platform::CircleCollider>(zoneRadius).SetTrigger(true);
        if (auto* sprite = made.GetComponent<platform::SpriteRenderer>())
            sprite->color.a = 0.0f;
        zone = made;
    }
    zoneTime = 0.0f;
    currentState = State::aim;
}

void Bombard::Aim(float dt) {
    playerTimeInZone += dt;
    zoneTime += dt;
    if (platform::GameObject* z = zone.Get())
        if (auto* sprite = z->GetComponent<platform::SpriteRenderer>()) {
            const float f = std::clamp(zoneTime / timeToZoneFadeIn, 0.0f, 1.0f);
            sprite->color.a += (ZONE_ALPHA - sprite->color.a) * f;
        }
    if (playerTimeInZone > delayBeforeFire) {
        playerTimeInZone = 0.0f;
        zoneTime = 0.0f;
        currentState = State::fire;
    }
}

void Bombard::Fire(float dt) {
    if (!bullet.Get()) {
        if (const platform::GameObject* proto = protoBullet.Get())
            bullet = GetEngine().Instantiate(*proto, Flat(Owner().Position()), 0.0f);
        PlayOnce(fireSound);
    }
    platform::GameObject* shell = bullet.Get();
    if (shell) {
        const Vec2 from = Flat(shell->Position());
        const float share = bulletSpeed > 0.0f ? std::clamp(bulletSpeed * dt, 0.0f, 1.0f) : 1.0f;
        const Vec2 to = from + (lastPlayerPosition - from) * share;
        shell->SetPosition(platform::Vec3(to, 0.0f));
        if ((to - lastPlayerPosition).Length() > HIT_DISTANCE)
            return;
    }
    Impact();
}

void Bombard::Impact() {
    Player* p = player.Get();
    const platform::GameObject* z = zone.Get();
    const auto* circle = z ? z->GetComponent<platform::CircleCollider>() : nullptr;
    const auto* body = p ? p->Owner().GetComponent<platform::Collider>() : nullptr;
    if (circle && body) {
        const auto overlapping = circle->Overlap();
        if (std::find(overlapping.begin(), overlapping.end(), body) != overlapping.end())
            p->TakeDamage(DAMAGE, nullptr);
    }
    DestroyLive(zone);
    DestroyLive(bullet);
    currentState = State::reload;
    // A bang whose animation never ran past its end would stay for good.
    DestroyLive(bang);
    if (const platform::GameObject* proto = protoBang.Get()) {
        platform::GameObject& made = GetEngine().Instantiate(*proto, lastPlayerPosition, 0.0f);
        if (auto* animator = made.GetComponent<platform::Animator>())
            animator->Play(BANG_ANIMATION);
        bang = made;
    }
    PlayOnce(bangSound);
}

void Bombard::Reload(float dt) {
    if (platform::GameObject* b = bang.Get())
        if (const auto* animator = b->GetComponent<platform::Animator>();
            animator && animator->NormalizedTime() > 1.0f)
            DestroyLive(bang);
    if (waitingTime < timeToWait) {
        waitingTime += dt;
        return;
    }
    waitingTime = 0.0f;
    currentState = State::seek;
}

void Bombard::Deactivate() {
    DestroyLive(bullet);
    DestroyLive(bang);
    DestroyLive(zone);
    playerTimeInZone = 0.0f;
    waitingTime = 0.0f;
    zoneTime = 0.0f;
    currentState = State::seek;
    if (platform::GameObject* root = trapRoot.Get())
        root->SetActive(false);
    for (const auto& collider : colliders)
        if (platform::Collider* c = collider.Get())
            c->Owner().SetActive(false);
}

bool Bombard::IsEatableBy(const Player& p) const {
    return p.Level() > EATABLE_ABOVE_LEVEL;
}

void Bombard::DestroyLive(platform::Handle<platform::GameObject>& object) {
    if (platform::GameObject* o = object.Get())
        GetEngine().Destroy(*o);
    object = nullptr;
}

void Bombard::PlayOnce(const std::shared_ptr<platform::AudioClip>& clip) {
    if (auto* source = Owner().GetComponentInParent<platform::AudioSource>(); source && clip)
        source->PlayOneShot(clip);
}

void Bombard::RemapReferences(const platform::CloneMap& map) {
    map.Remap(player);
    map.Remap(protoZone);
    map.Remap(protoBullet);
    map.Remap(protoBang);
    map.Remap(trapRoot);
    for (auto& collider : colliders)
        map.Remap(collider);
}

}  // namespace rv
