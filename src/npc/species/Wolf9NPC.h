// Wolf9NPC: a variant of WolfNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/WolfNPC.h"
#include "platform/core/Component.h"

namespace rv {

class Wolf9NPC : public platform::ComponentOf<Wolf9NPC, WolfNPC> {
public:
    float regularSpeed() const override { return 1.5f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.5f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.5f * SpeedMutiplier; }
    int attackDamage() const override { return 4; }
    ReactionRule GetReactionRule() const override { return ReactionRule::V; }

protected:
    class Data : public NPCData {
    public:
        // The NPCData constructor runs first, so this assignment replaces whatever value it left
        // in canBeStucked.
        explicit Data(const NPC& npc) : NPCData(npc) { canBeStucked = false; }
    };

    // Returned as the base type, with ownership passing to the caller, so code that knows only
    // NPCData still gets the setting made in Data.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
