// A crystal (a copy of the level's trap template): a player in its view zone makes it glow,
// and three seconds later it slows everything near it by a third.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/IEatableThing.h"

namespace rv {

class CrystalTrap : public platform::ComponentOf<CrystalTrap>, public IEatableThing {
public:
    static constexpr int EATABLE_ABOVE_LEVEL = 2;
    static constexpr float ZONE_SOUND_VOLUME = 0.2f;
    static inline const std::string GLOW_TRIGGER = "Glow";
    static inline const std::string IDLE_STATE = "Idle";

    platform::Handle<platform::GameObject> viewZone;
    std::shared_ptr<platform::AudioClip> zoneSound;

    void PlayZoneSound();
    bool IsEatableBy(const Player& player) const override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(viewZone); }
};

}  // namespace rv
