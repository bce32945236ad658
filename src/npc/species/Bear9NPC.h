// Bear9NPC: a variant of BearNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/BearNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Moves at one speed in all three states and has its own data record; view radii, score, damage
// and both rules stay those of BearNPC.
class Bear9NPC : public platform::ComponentOf<Bear9NPC, BearNPC> {
public:
    float regularSpeed() const override { return 2.0f * SpeedMutiplier; }
    float escapingSpeed() const override { return 2.0f * SpeedMutiplier; }
    float attackingSpeed() const override { return 2.0f * SpeedMutiplier; }

protected:
    class Data : public NPCData {
    public:
        // The assignment runs after the NPCData constructor, so it has the last word on this
        // switch.
        explicit Data(const NPC& npc) : NPCData(npc) { canBeStucked = false; }
    };

    // Without this override BearNPC's version would build BearNPC::Data, and canBeStucked would
    // not be cleared.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
