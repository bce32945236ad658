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
class Species;

class NPCSight {
public:
    // The watched targets `viewer` sees from `here` within `radius` (0: a single point). With
    // `typed`, it receives each one's target script, in the same order.
    static std::vector<platform::Component*> TargetsInView(const NPC& viewer, platform::Vec2 here,
                                                           float radius, const std::vector<NPCTarget*>& kinds,
                                                           std::vector<NPCTarget*>* typed = nullptr);
    // The same by the first way it was written: each collider's components looked up by type.
    static std::vector<platform::Component*> TargetsInViewPlain(const NPC& viewer, platform::Vec2 here,
                                                                float radius,
                                                                const std::vector<NPCTarget*>& kinds,
                                                                std::vector<NPCTarget*>* typed = nullptr);
    static bool IsSameKind(const NPCTarget& kind, const NPCTarget& target);
    // Makes every creature see through the plain form, to check the two against each other.
    static void SetPlainQuery(bool plain);
};

}  // namespace rv
