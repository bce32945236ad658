// The numbers and movement switches of one creature, copied from its species when the
// creature is created; afterwards only explicit changes (attack cycles, freezing, Survive
// speeds) rewrite them. A species with state of its own may derive a larger record.
#pragma once

#include <limits>

#include "npc/NPCStats.h"

namespace rv {

class Species;

class NPCData : public NPCStats {
public:
    explicit NPCData(const Species& species);
    virtual ~NPCData() = default;

    // Escaping view radius while fleeing, else the regular one.
    float ViewRadius() const;
    // By state (escaping, then attacking, then regular), with the speed effect applied.
    float Speed() const;
    // `speed` changed by `speedEffect` percent.
    float ApplySpeedEffect(float speed) const;

    bool isDying = false;
    bool isEscaping = false;
    bool isAttacking = false;
    bool isStucked = false;
    float speedEffect = 0.0f;

protected:
    NPCData(const NPCData&) = default;
    NPCData& operator=(const NPCData&) = default;
};

}  // namespace rv
