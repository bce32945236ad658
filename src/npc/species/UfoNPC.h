// UfoNPC and its variant: while aiming its view widens; it then locks on, facing the aimed
// point outright, and throws a wide fan of spikes in its own name.
#pragma once

#include "npc/species/SpikeThrowerNPC.h"

namespace rv {

class UfoNPC : public platform::ComponentOf<UfoNPC, SpikeThrowerNPC> {
public:
    // The view while aiming, in multiples of the view radius multiplier.
    static constexpr float AIMING_VIEW = 4.0f;

    using ComponentOf::ComponentOf;

protected:
    platform::Routine Achtung() override;
    float SpreadDegrees() const override { return 29.0f; }
};

}  // namespace rv
