// HedgehogNPC and its variants: aims for 2 s, then throws a narrow fan of spikes that hurt
// the player in no creature's name, and stands a second longer before walking on.
#pragma once

#include <memory>

#include "npc/species/SpikeThrowerNPC.h"
#include "platform/audio/AudioClip.h"

namespace rv {

class HedgehogNPC : public platform::ComponentOf<HedgehogNPC, SpikeThrowerNPC> {
public:
    using ComponentOf::ComponentOf;

    std::shared_ptr<platform::AudioClip> attackSound;

protected:
    platform::Routine Achtung() override;
    bool CreditsItself() const override { return false; }
};

}  // namespace rv
