// Skunk8_1NPC: a variant of HorsemanNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HorsemanNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited horseman to attack at 1.2 against 1.0 otherwise, with 5 damage, and gives
// it a boss record that outlives its path.
class Skunk8_1NPC : public platform::ComponentOf<Skunk8_1NPC, HorsemanNPC> {
public:
    float regularSpeed() const override { return 1.0f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.0f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.2f * SpeedMutiplier; }
    int attackDamage() const override { return 5; }

protected:
    class Data : public NPCData {
    public:
        explicit Data(const NPC& npc) : NPCData(npc) {
            // These follow the NPCData constructor, so they override its values: the end of a path
            // doesn't destroy the NPC.
            destroyWhenPathIsOver = false;
            returnToLastPosition = true;
            isBoss = true;
        }
    };

    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
