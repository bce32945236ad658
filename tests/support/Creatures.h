// Creatures for tests: a species from the catalogue by name, as a scene file would place it.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "npc/NPC.h"
#include "npc/species/SpeciesFactory.h"
#include "platform/core/GameObject.h"

namespace rv::test {

// The creature of `species` on `object`, as its class `T` (the shared NPC for most species).
template <class T = NPC>
T& AddCreature(platform::GameObject& object, std::string_view species) {
    NPC* npc = SpeciesFactory::Add(object, species);
    if (!npc)
        throw std::invalid_argument("no species " + std::string(species));
    return dynamic_cast<T&>(*npc);
}

}  // namespace rv::test
