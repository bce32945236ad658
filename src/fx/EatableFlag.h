// The marker on a creature or map thing that the player cannot eat yet. It stays upright
// whatever its owner's rotation; its owner shows and hides it.
#pragma once

#include "platform/core/Component.h"

namespace rv {

namespace platform {
class GameObject;
}
class Player;

class EatableFlag : public platform::ComponentOf<EatableFlag> {
public:
    // The marker under `owner` (its object or a child, also when inactive), or null.
    static EatableFlag* Of(const platform::GameObject& owner);
    // Shows or hides the marker under `owner`, when it has one.
    static void Show(const platform::GameObject& owner, bool visible);

    // Showing and hiding is its owners' business.
    void ToggleEatableMarker(const Player&) {}

    void Start() override;
    void Update() override;
};

}  // namespace rv
