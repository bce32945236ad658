// What a creature sees: the targets of the kinds it watches inside its view circle and inside
// the map, the player first, then the others by distance. Creatures are of a kind when they
// are of exactly one species; anything else (the player, later forts and arrows) by its class.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class Component;
}
class NPC;
class NPCTarget;

class NPCSight {
public:
    // The watched targets `viewer` sees from `here` within `radius` (0: a single point).
    static std::vector<platform::Component*> TargetsInView(const NPC& viewer, platform::Vec2 here,
                                                           float radius,
                                                           const std::vector<NPCTarget*>& kinds);
    static bool IsSameKind(const NPCTarget& kind, const NPCTarget& target);
};

}  // namespace rv
