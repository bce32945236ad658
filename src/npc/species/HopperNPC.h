// What butterflies and grasshoppers share: rest, then fly over obstacles for a while; an
// obstacle of the map that blocks their layer stops them mid-flight.
#pragma once

#include "npc/NPC.h"

namespace rv {

class HopperNPC : public NPC {
public:
    float DelayBetweenMoves() const override { return 1.0f; }
    void OnDelayBetweenMoves() override;
    void OnMovementAfterDelay() override;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    bool IsBlockedByObstacle() const { return isBlockedByObstacle; }

protected:
    // A butterfly draws above everything while in flight.
    virtual bool DrawsAboveAllInFlight() const { return false; }

private:
    // A map object whose collider stops this hopper's layer.
    bool IsBlockingObstacle(const platform::Collider& other) const;

    bool isBlockedByObstacle = false;
};

}  // namespace rv
