// The numbers and movement switches of one creature. Each species derives its own record,
// which copies the species' constants when the creature is created.
#pragma once

#include <limits>

namespace rv {

class NPC;

class NPCData {
public:
    virtual ~NPCData() = default;

    // Escaping view radius while fleeing, else the regular one.
    float ViewRadius() const;
    // By state (escaping, then attacking, then regular), with the speed effect applied.
    float Speed() const;
    // `speed` changed by `speedEffect` percent.
    float ApplySpeedEffect(float speed) const;

    float regularViewRadius = 0.0f;
    float escapingViewRadius = 0.0f;
    float regularSpeed = 0.0f;
    float escapingSpeed = 0.0f;
    float attackingSpeed = 0.0f;
    int attackDamage = 0;
    int killExp = 0;
    bool isDying = false;
    bool isEscaping = false;
    bool isAttacking = false;
    bool isStucked = false;
    bool canBeStucked = true;
    bool destroyWhenPathIsOver = true;
    bool destroyWhenOutOfMap = true;
    bool isBoss = false;
    bool followTargets = true;
    bool escapeTargets = true;
    bool returnToLastPosition = false;
    float speedEffect = 0.0f;

protected:
    // Reads the seven species constants through the creature's overridable properties, so a
    // variant's overrides land in the record its base species builds.
    explicit NPCData(const NPC& npc);
    NPCData(const NPCData&) = default;
    NPCData& operator=(const NPCData&) = default;

    // A species' switch change "boss set".
    void SetBoss();
};

}  // namespace rv
