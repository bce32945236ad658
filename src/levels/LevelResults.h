// What a finished run leaves behind: a Story win recorded in the profile (played times, best
// time, medal, free points, next levels, the character's successors) and the result posted to
// the leaderboards. The level run calls it; it holds nothing between calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/PlayMode.h"

namespace rv {

struct LevelStats;

class LevelResults {
public:
    // Records a Story win of `seconds` and saves; nothing for a level without stats or medal times.
    static void RecordStoryWin(const std::string& levelID, const std::vector<std::string>& nextLevelsIDs,
                               float seconds);
    // Opens the current character's successors and saves.
    static void UnlockCharacters();
    // Story only: the profile holds this level and it has been won at most once.
    static bool IsCompletedFirstTime(const std::string& levelID, PlayMode mode);
    // The profile's record of the level; a blank one when it has none.
    static LevelStats StatsOf(const std::string& levelID);
    // The run's posts to the level's board and the global one.
    static void Post(const std::string& leaderboardID, PlayMode mode, float seconds, int32_t surviveMaxScore);
};

}  // namespace rv
