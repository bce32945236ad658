// DinoNPC: aims for 2 s while aggressive and following a target, then throws a wide fan of
// spikes in its own name.
#pragma once

#include "npc/species/SpikeThrowerNPC.h"

namespace rv {

class DinoNPC : public platform::ComponentOf<DinoNPC, SpikeThrowerNPC> {
public:
    using ComponentOf::ComponentOf;

    virtual bool IsAttacking();

protected:
    bool StartCondition() override { return IsAttacking(); }
    platform::Routine Achtung() override;
    float SpreadDegrees() const override { return 29.0f; }
};

}  // namespace rv
