// Creature class tests by the dynamic class of a template: a line-up entry for a species
// also counts the variants derived from it.
#pragma once

#include <typeinfo>

namespace rv {

class NPC;

class NPCClass {
public:
    // `creature`'s class is `proto`'s class or derives from it.
    static bool Matches(const NPC& creature, const NPC& proto);
    static bool IsSameOrDerived(const std::type_info& type, const std::type_info& base);
};

}  // namespace rv
