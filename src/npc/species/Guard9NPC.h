// Guard9NPC: a variant of GuardNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/GuardNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Turns the inherited guard into a stronger boss that is killed by the level rule, not GuardNPC's
// max rule, and whose data switches off following and escaping.
class Guard9NPC : public platform::ComponentOf<Guard9NPC, GuardNPC> {
public:
    int attackDamage() const override { return 4; }
    KillRule GetKillRule() const override { return KillRule::level; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {
            // This Data extends NPCData, not GuardNPC's Data, so the boss setup must be repeated
            // here.
            SetBoss();
            followTargets = false;
            escapeTargets = false;
        }
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
