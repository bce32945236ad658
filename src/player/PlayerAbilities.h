// The ability classes a character's scene data may name, by class name.
#pragma once

#include <string>

namespace rv {

namespace platform {
class GameObject;
}
class PlayerAbility;

class PlayerAbilities {
public:
    // Adds the ability `className` to the character object; null for a name not known.
    static PlayerAbility* Add(platform::GameObject& character, const std::string& className);
    static bool Has(const std::string& className);
};

}  // namespace rv
