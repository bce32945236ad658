// What the spike throwers share (hedgehogs, dinosaurs, saucers): when their start condition
// holds they stop, aim at their target and fire a fan of three spikes, then walk on. Each
// species writes its own aiming routine from these pieces.
#pragma once

#include "npc/NPC.h"
#include "npc/NPCTargetHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

class SpikeThrowerNPC : public platform::ComponentOf<SpikeThrowerNPC, NPC> {
public:
    enum class State { idle = 0, achtung = 1, attack = 2 };

    using ComponentOf::ComponentOf;

    // The spike template: an object carrying a disabled HedgehogSpike.
    platform::Handle<platform::GameObject> protoSpike;

    State CurrentState() const { return currentState; }
    // The target of the running cycle, or null once it is gone.
    NPCTarget* TargetToAttack() const { return targetToAttack.Get(); }
    platform::Vec3 LastTargetPosition() const { return lastTargetPosition; }

    void FixedUpdate() override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    // Starts the cycle from `idle`: aggressive, for most throwers.
    virtual bool StartCondition();
    virtual platform::Routine Achtung();
    // The fan's outer spikes, degrees either side of the aim.
    virtual float SpreadDegrees() const { return 14.0f; }
    // The spikes name their thrower as the source of the harm.
    virtual bool CreditsItself() const { return true; }

    // Stands still for the cycle.
    void Stop();
    // Walks on: speeds and the species' own stuck switch back.
    void Release();
    void FireSpikes();

    State currentState = State::idle;
    NPCTargetHandle targetToAttack;
    platform::Vec3 lastTargetPosition;

private:
    bool reportedNoSpike = false;
};

}  // namespace rv
