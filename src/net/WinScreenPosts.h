// The two posts of a finished run, to the level's leaderboard and to "Global": a Story run's
// time in hundredths, or the level's best Survive score. Nothing depends on their outcome;
// each completion is logged.
#pragma once

#include <cstdint>
#include <string>

#include "level/PlayMode.h"

namespace rv {

class WinScreenPosts {
public:
    static constexpr const char* GLOBAL_LEADERBOARD_ID = "Global";

    static void Post(const std::string& leaderboardID, PlayMode mode, float timeSpent,
                     int32_t surviveMaxScore);
};

}  // namespace rv
