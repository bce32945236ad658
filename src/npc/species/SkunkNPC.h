// SkunkNPC: walks its path and now and then aims at the first target it sees, laying an
// attack line toward it. The line's prototype is the scene's inactive object named
// "SkunkAttackLine"; without one the skunk says so once and never attacks. In Survive mode
// it sees the whole map until its first attack and attacks ever sooner.
#pragma once

#include "npc/NPC.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec3.h"

namespace rv {

class SkunkAttackLine;

class SkunkNPC : public platform::ComponentOf<SkunkNPC, NPC> {
public:
    enum class State { idle = 0, attack = 1 };

    static constexpr float TimeAttackMin = 10.0f;
    static constexpr float TimeAttackMax = 15.0f;
    static constexpr const char* LINE_PROTOTYPE = "SkunkAttackLine";
    // Sees the whole map while aiming, and in Survive mode before its first attack.
    static constexpr float WIDE_VIEW = 100.0f;
    static constexpr float HARDENING_EVERY = 40.0f;
    static constexpr float MAX_AIM_PERCENT = 90.0f;

    using ComponentOf::ComponentOf;

    State CurrentState() const { return currentState; }
    float TimeBeforeAttack() const { return timeBeforeAttack; }
    float AimPercent() const { return aimPercent; }
    float ReduceTimeBeforeAttack() const { return reduceTimeBeforeAttack; }
    // The seconds the next aim lasts.
    float AimTime() const { return 2.0f - 0.02f * aimPercent; }
    SkunkAttackLine* AttackLine() const;

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Routine WaitForNextAttack(float aimTime);
    platform::Routine ReduceTimeBeforAttack();
    // The scene's line prototype, looked up once.
    SkunkAttackLine* LinePrototype();

    State currentState = State::idle;
    float timeBeforeAttack = TimeAttackMin;
    float beforeAttackTimer = 0.0f;
    float aimPercent = 0.0f;
    float reduceTimeBeforeAttack = 0.0f;
    platform::Handle<platform::Component> attackLine;
    platform::Vec3 targetPosition;
    platform::Handle<platform::Component> linePrototype;
    bool lookedForPrototype = false;
};

}  // namespace rv
