// Puts a creature of a named species on an object: the class registered for that species or
// for the nearest base it varies, else the shared creature.
#pragma once

#include <string_view>

namespace rv {

namespace platform {
class GameObject;
}
class NPC;
class Species;

class SpeciesFactory {
public:
    // Null, and nothing added, for a name the catalogue does not hold.
    static NPC* Add(platform::GameObject& object, std::string_view speciesName);
    static NPC& Add(platform::GameObject& object, const Species& species);
};

}  // namespace rv
