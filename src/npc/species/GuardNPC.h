// GuardNPC and its variants: when aggressive it stops, braces, and strikes a 50-degree wedge
// toward where its target stood when the cycle began, hurting everything there but bosses.
// It prefers a level-4 or level-5 creature it watches to the player. It never leaves the map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "npc/NPC.h"
#include "npc/NPCTargetHandle.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

class GuardNPC : public platform::ComponentOf<GuardNPC, NPC> {
public:
    enum class State { idle = 0, wait = 1, attack = 2 };
    static constexpr float WEDGE_HALF_ANGLE = 25.0f;

    using ComponentOf::ComponentOf;

    std::shared_ptr<platform::AudioClip> attackSound;

    State CurrentState() const { return currentState; }
    platform::Vec3 LastTargetPosition() const { return lastTargetPosition; }
    // The wedge's corners in world space, aimed at `at` (the facing when standing on it).
    std::vector<platform::Vec2> AttackWedge(platform::Vec3 at) const;

    void FixedUpdate() override;
    void UpdateTargetsInViewRange() override;

private:
    platform::Routine Attacking();
    void Strike();
    void Release();

    State currentState = State::idle;
    NPCTargetHandle targetToAttack;
    platform::Vec3 lastTargetPosition;
    uint8_t constraintsBeforeCycle = 0;
    bool braced = false;
};

}  // namespace rv
