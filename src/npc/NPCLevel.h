// What a creature reads of the level it belongs to. The level script implements it; a
// creature finds it on its nearest parent that carries one.
#pragma once

#include "level/PlayMode.h"

namespace rv {

class NPCPlayer;

class NPCLevel {
public:
    virtual ~NPCLevel() = default;

    virtual PlayMode playMode() const = 0;
    // The level's player, or null when it has none (yet).
    virtual NPCPlayer* GetPlayer() const = 0;
};

}  // namespace rv
