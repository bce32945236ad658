// The panel of active-effect icons hovering by the player. The HUD implements it; calls are
// idempotent (showing a shown icon or hiding a hidden one does nothing).
#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv {

class PlayerEffectsPanel {
public:
    enum class EffectType { shield = 0, slowdown = 1, speedup = 2 };

    virtual ~PlayerEffectsPanel() = default;
    virtual void AddEffect(EffectType type) = 0;
    virtual void RemoveEffect(EffectType type) = 0;
    // Follows the player every frame: the name label at the player, the icons above its body.
    virtual void SetPosition(platform::Vec3 /*playerPosition*/, platform::Vec2 /*playerSize*/) {}
};

}  // namespace rv
