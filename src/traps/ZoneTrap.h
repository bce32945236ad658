// An effect zone: gives the player standing in it its effect on entering, again every
// cool-down, and once more on leaving.
#pragma once

#include <string>

#include "map/EffectType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rv {

class Player;

class ZoneTrap : public platform::ComponentOf<ZoneTrap> {
public:
    static constexpr float DEFAULT_COOLDOWN = 5.0f;
    // Its own tag, so a zone's speed effect never replaces a level's permanent slow ("zone").
    static inline const std::string SPEED_TAG = "zone-trap";
    // A speed effect outlasts the interval by this much, so it never lapses while the player stays.
    static constexpr float SPEED_OVERLAP = 0.05f;

    EffectType effect_type = EffectType::unknown;
    int effect_time = 0;
    int effect_value = 0;
    float effect_cooldown = DEFAULT_COOLDOWN;
    float cooldown_timer = 0.0f;

    // A cool-down of 0 or less would pay the effect every frame; the default stands in.
    float Cooldown() const { return effect_cooldown > 0.0f ? effect_cooldown : DEFAULT_COOLDOWN; }
    Player* HeldPlayer() const { return player.Get(); }

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void Apply();

    platform::Handle<Player> player;
};

}  // namespace rv
