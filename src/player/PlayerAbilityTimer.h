// The ability cool-down indicator that hovers below the player. The HUD implements it.
#pragma once

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv {

class PlayerAbilityTimer {
public:
    static constexpr float GAP_BELOW = 0.5f;

    virtual ~PlayerAbilityTimer() = default;
    // Goes to (x, y - playerSize.y - GAP_BELOW, 0) of the player.
    virtual void SetPosition(platform::Vec3 playerPosition, platform::Vec2 playerSize) = 0;
    // 0 just after an action, 1 when ready again.
    virtual void SetProgress(float progress) = 0;
};

}  // namespace rv
