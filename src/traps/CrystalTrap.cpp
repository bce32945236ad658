#include "traps/CrystalTrap.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"

namespace rv {

void CrystalTrap::PlayZoneSound() {
    if (auto* source = Owner().GetComponent<platform::AudioSource>(); source && zoneSound)
        source->PlayOneShot(zoneSound, ZONE_SOUND_VOLUME);
}

bool CrystalTrap::IsEatableBy(const Player& player) const {
    return player.Level() > EATABLE_ABOVE_LEVEL;
}

}  // namespace rv
