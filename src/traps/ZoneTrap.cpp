#include "traps/ZoneTrap.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerSpeedEffect.h"

namespace rv {

void ZoneTrap::Update() {
    if (cooldown_timer < 0.0f)
        cooldown_timer += GetEngine().GetTime().DeltaTime();
    else
        Apply();
}

void ZoneTrap::OnTriggerEnter(platform::Collider& other) {
    Player* p = other.Owner().GetComponent<Player>();
    if (!p)
        return;
    player = *p;
    cooldown_timer = 0.0f;
    Apply();
}

void ZoneTrap::OnTriggerExit(platform::Collider& other) {
    Player* p = player.Get();
    if (!p || p != other.Owner().GetComponent<Player>())
        return;
    Apply();
    player = nullptr;
}

void ZoneTrap::Apply() {
    Player* p = player.Get();
    if (!p)
        return;
    switch (effect_type) {
        case EffectType::speed:
            p->ApplyEffect(std::make_unique<PlayerSpeedEffect>(float(effect_time) + SPEED_OVERLAP,
                                                               float(effect_value), false, SPEED_TAG),
                           "", true);
            break;
        case EffectType::points:
            p->ApplyPoints(effect_value);
            break;
        case EffectType::invulnerability:
            p->ApplyInvulnerability(float(effect_time));
            break;
        case EffectType::level:
            p->ApplyLevel(effect_value, effect_time);
            break;
        default:
            return;
    }
    cooldown_timer -= Cooldown();
}

}  // namespace rv
