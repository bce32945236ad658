// The numbers and movement switches a species gives each of its creatures, in world units:
// the species holds them, and a creature's record starts as a copy.
#pragma once

namespace rv {

struct NPCStats {
    float regularViewRadius = 0.0f;   // world units
    float escapingViewRadius = 0.0f;  // world units, while fleeing
    float regularSpeed = 0.0f;        // world units per second
    float escapingSpeed = 0.0f;
    float attackingSpeed = 0.0f;
    int attackDamage = 0;  // score it takes from what it hurts
    int killExp = 0;       // score the player gains by eating it, before the level's factor
    bool canBeStucked = true;
    bool destroyWhenPathIsOver = true;
    bool destroyWhenOutOfMap = true;
    bool isBoss = false;
    bool followTargets = true;
    bool escapeTargets = true;
    bool returnToLastPosition = false;
};

}  // namespace rv
