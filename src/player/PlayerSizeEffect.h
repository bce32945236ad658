// Adds size steps.
#pragma once

#include "player/PlayerTimedEffect.h"

namespace rv {

class PlayerSizeEffect : public PlayerTimedEffect<PlayerSizeEffect> {
public:
    PlayerSizeEffect(float time, int level_, std::string tag)
        : PlayerTimedEffect(time, false, std::move(tag)), level(level_) {}
    // Without this a string literal would pick the (time, value, mute) form.
    PlayerSizeEffect(float time, int level_, const char* tag)
        : PlayerSizeEffect(time, level_, std::string(tag)) {}
    PlayerSizeEffect(float time, int level_, bool mute)
        : PlayerTimedEffect(time, mute, DEFAULT_TAG), level(level_) {}
    PlayerSizeEffect(float time, int level_, bool mute, std::string tag)
        : PlayerTimedEffect(time, mute, std::move(tag)), level(level_) {}

    int SizeChange() const override { return level; }

private:
    int level;
};

}  // namespace rv
