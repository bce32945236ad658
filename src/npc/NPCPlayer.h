// What creatures read of the player beyond NPCTarget: whether it has reached the level's
// maximum score. The player implements it; creatures see the player only through it.
#pragma once

#include "npc/NPCTarget.h"

namespace rv {

class NPCPlayer : public NPCTarget {
public:
    // The score has reached the level's maximum score.
    virtual bool hasReachedMaxScore() const = 0;
};

}  // namespace rv
