// A trigger that switches another map collider on or off when anything a creature can see
// (a creature, the player) enters it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace rv {

class ColliderSwitcher : public platform::ComponentOf<ColliderSwitcher> {
public:
    // The map view's way of making one: on `trigger`, switching `target`.
    static void Make(platform::GameObject& trigger, platform::Collider& target, bool switchOn);

    bool switchOn = false;
    platform::Handle<platform::Collider> switchCollider;

    void OnTriggerEnter(platform::Collider& other) override;
    void RemapReferences(const platform::CloneMap& map) override { map.Remap(switchCollider); }
};

}  // namespace rv
