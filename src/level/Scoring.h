// The score rules every level shares.
#pragma once

#include <cstdint>

namespace rv {

struct Scoring {
    // Every threshold and every creature reward is multiplied by it before it reaches the score.
    static constexpr int32_t ScoreMutiplier = 10;
    // Survive mode pays one free point per this much score, at most SurviveScoreLimit times.
    static constexpr int32_t SurviveScoreValue = 200;
    static constexpr int32_t SurviveScoreLimit = 15;
};

}  // namespace rv
