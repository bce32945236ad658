// Guard10NPC: a variant of Guard2NPC.
#pragma once

#include <memory>

#include "npc/ReactionRules.h"
#include "npc/species/Guard2NPC.h"
#include "platform/core/Component.h"

namespace rv {

// Retunes the inherited guard so that escaping, at 0.8, is slightly slower than roaming and
// attacking, at 0.9, before SpeedMutiplier scales them. Its attack damage is 2.
class Guard10NPC : public platform::ComponentOf<Guard10NPC, Guard2NPC> {
public:
    float regularSpeed() const override { return 0.9f * SpeedMutiplier; }
    float escapingSpeed() const override { return 0.8f * SpeedMutiplier; }
    float attackingSpeed() const override { return 0.9f * SpeedMutiplier; }
    int attackDamage() const override { return 2; }
};

}  // namespace rv
