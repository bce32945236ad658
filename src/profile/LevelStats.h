// One level's entry in the profile.
#pragma once

#include <cstdint>

#include "profile/LevelState.h"

namespace rv {

struct LevelStats {
    LevelStats() = default;
    explicit LevelStats(bool enabled_) : enabled(enabled_) {}

    // A copy whose medal is one of the known ones (anything else reads as no medal).
    LevelStats ToLatestVersion() const;

    bool operator==(const LevelStats&) const = default;

    bool enabled = false;
    // Story completions.
    int32_t playedTimes = 0;
    // Seconds; 0 until the first Story completion.
    float bestTime = 0.0f;
    LevelState currentState = LevelState::noMedal;
    // Survive score steps reached (each granted one free point).
    int32_t surviveScoreReached = 0;
    int32_t surviveMaxScore = 0;
};

}  // namespace rv
