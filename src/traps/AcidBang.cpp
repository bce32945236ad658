#include "traps/AcidBang.h"

#include "fx/MusicPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "player/Player.h"

namespace rv {

float AcidBang::wait1() {
    return GetEngine().GetRandom().Float(1.0f, 2.0f);
}

void AcidBang::Start() {
    auto& s = Owner().AddComponent<platform::AudioSource>();
    s.rolloff = platform::AudioSource::Rolloff::linear;
    s.playOnAwake = false;
    s.spatialBlend = 1.0f;
    s.dopplerLevel = 0.0f;
    s.minDistance = 1.0f;
    s.maxDistance = 20.0f;
    const MusicPlayer* music = MusicPlayer::Player();
    s.mute = music && music->MutedEffects();
    source = s;
    auto& circle = Owner().AddComponent<platform::CircleCollider>(radius);
    circle.SetTrigger(true);
}

void AcidBang::Update() {
    if (currentState == State::ready) {
        currentState = State::attack;
        StartRoutine(Burst());
    } else if (currentState == State::damage) {
        Player* p = player.Get();
        if (p && !p->IsUntouchable())
            p->TakeDamage(DAMAGE, nullptr);
    }
}

platform::Routine AcidBang::Burst() {
    co_await platform::WaitSeconds(wait1());
    if (const platform::GameObject* proto = protoBang.Get()) {
        const platform::Vec3 at = Owner().Position();
        platform::GameObject& made = GetEngine().Instantiate(*proto, platform::Vec2{at.x, at.y}, 0.0f);
        if (auto* animator = made.GetComponent<platform::Animator>())
            animator->Play(BANG_ANIMATION);
        bang = made;
    }
    if (platform::AudioSource* s = source.Get(); s && bangSound)
        s->PlayOneShot(bangSound);
    currentState = State::damage;
    co_await platform::WaitSeconds(wait2);
    if (platform::GameObject* b = bang.Get())
        GetEngine().Destroy(*b);
    bang = nullptr;
    currentState = State::ready;
}

void AcidBang::OnTriggerEnter(platform::Collider& other) {
    if (Player* p = other.Owner().GetComponent<Player>())
        player = *p;
}

void AcidBang::OnTriggerExit(platform::Collider& other) {
    if (player.Get() && player.Get() == other.Owner().GetComponent<Player>())
        player = nullptr;
}

}  // namespace rv
