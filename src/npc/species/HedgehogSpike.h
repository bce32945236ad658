// A thrown spike: flies to its destination, fading over its last unit, and is gone there or
// when it touches the player, whom it hurts. It never hurts creatures. Spike templates carry
// it disabled; the thrower enables the copy once it is aimed.
#pragma once

#include <functional>

#include "npc/NPCTargetHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

namespace platform {
class Collider;
}
class NPCTarget;

class HedgehogSpike : public platform::ComponentOf<HedgehogSpike> {
public:
    // Within this distance of its destination the spike is done.
    static constexpr float ARRIVED = 0.1f;

    float speed = 6.0f;
    platform::Vec3 destination;
    int damage = 1;
    // Called after a hit.
    std::function<void()> onDestroy;

    // The target credited with the damage; null for none (the hedgehog's own spikes).
    void SetHedgehog(NPCTarget* source);
    NPCTarget* Hedgehog() const;

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    NPCTargetHandle hedgehog;
    // Destruction waits for the frame's end; one spike hurts once.
    bool spent = false;
};

}  // namespace rv
