// Anything a creature can see, follow, attack or be hurt by: creatures, the player, forts,
// castle arrows.
#pragma once

#include <memory>
#include <string>

#include "npc/IPlayerAppliedEffect.h"
#include "platform/math/Vec3.h"

namespace rv {

class NPCTarget {
public:
    virtual ~NPCTarget() = default;

    // A creature's fixed level, the player's current level.
    virtual int GetLevel() const = 0;
    virtual platform::Vec3 GetPosition() const = 0;
    // Currently immune to harm (the player while invulnerable).
    virtual bool IsUntouchable() const = 0;
    virtual bool IsPlayer() const = 0;
    virtual bool IsBoss() const = 0;
    // With `replace`, an equal effect already attached is removed first.
    virtual void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect> effect, const std::string& message,
                             bool replace) = 0;
    // An equal effect (same concrete class, same tag) is attached.
    virtual bool HasEffect(const IPlayerAppliedEffect& effect) const = 0;
    // `target` is the source of the harm and may be null (traps).
    virtual void TakeDamage(int damage, NPCTarget* target) = 0;
    // Stop moving for `time` seconds.
    virtual void Freeze(float time) = 0;
};

}  // namespace rv
