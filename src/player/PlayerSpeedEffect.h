// Changes speed by a percentage.
#pragma once

#include "player/PlayerTimedEffect.h"

namespace rv {

class PlayerSpeedEffect : public PlayerTimedEffect<PlayerSpeedEffect> {
public:
    PlayerSpeedEffect(float time, float percent_, std::string tag)
        : PlayerTimedEffect(time, false, std::move(tag)), percent(percent_) {}
    // Without this a string literal would pick the (time, value, mute) form.
    PlayerSpeedEffect(float time, float percent_, const char* tag)
        : PlayerSpeedEffect(time, percent_, std::string(tag)) {}
    PlayerSpeedEffect(float time, float percent_, bool mute)
        : PlayerTimedEffect(time, mute, DEFAULT_TAG), percent(percent_) {}
    PlayerSpeedEffect(float time, float percent_, bool mute, std::string tag)
        : PlayerTimedEffect(time, mute, std::move(tag)), percent(percent_) {}

    float SpeedChange() const override { return percent; }

private:
    float percent;
};

}  // namespace rv
