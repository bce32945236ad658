// Butterflies, grasshoppers and their variants: rest, then fly over obstacles for a while; an
// obstacle of the map that blocks their layer stops them mid-flight. How long they rest and
// fly, and whether they draw above everything in flight, is their species' row.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"

namespace rv {

namespace platform {
class Collider;
}

class HopperNPC : public platform::ComponentOf<HopperNPC, NPC> {
public:
    using ComponentOf::ComponentOf;

    void OnDelayBetweenMoves() override;
    void OnMovementAfterDelay() override;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    bool IsBlockedByObstacle() const { return isBlockedByObstacle; }

private:
    // A map object whose collider stops this hopper's layer.
    bool IsBlockingObstacle(const platform::Collider& other) const;

    bool isBlockedByObstacle = false;
};

}  // namespace rv
