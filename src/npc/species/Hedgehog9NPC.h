// Hedgehog9NPC: a variant of HedgehogNPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/HedgehogNPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited hedgehog with its own view radii, reaction rule and damage, and one speed
// for every behaviour. Its data record also turns off canBeStucked.
class Hedgehog9NPC : public platform::ComponentOf<Hedgehog9NPC, HedgehogNPC> {
public:
    float regularViewRadius() const override { return 2.0f * ViewRadiusMultiplier; }
    float escapingViewRadius() const override { return 3.0f * ViewRadiusMultiplier; }
    float regularSpeed() const override { return 1.2f * SpeedMutiplier; }
    float escapingSpeed() const override { return 1.2f * SpeedMutiplier; }
    float attackingSpeed() const override { return 1.2f * SpeedMutiplier; }
    int attackDamage() const override { return 2; }
    ReactionRule GetReactionRule() const override { return ReactionRule::P; }

protected:
    class Data : public NPCData {
    public:
        // Set after the NPCData constructor has run, so this value stands over whatever the base
        // put there.
        explicit Data(const NPC& npc) : NPCData(npc) { canBeStucked = false; }
    };

    // Replaces the inherited factory, so the record has just NPCData's setup plus the change made
    // in Data.
    std::unique_ptr<NPCData> CreateData() const override { return std::make_unique<Data>(*this); }
};

}  // namespace rv
