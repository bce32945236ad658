// The catalogue of the twenty levels: identifiers, leaderboards, the levels a win opens,
// score thresholds, creature line-ups and the first-completion record. What a level scripts
// beyond this is a class of its own; everything here is a row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelCompletedFirstTime.h"

namespace rv {

struct LevelRow {
    enum class Creatures { freeRoaming, fixedPaths };

    // One line-up entry: the creature template the scene file names, how many may be alive at
    // once, and whether it walks the large grid (else the small one).
    struct Entry {
        std::string templateName;
        int maxNumberAllowed = 0;
        bool large = false;
    };

    std::string levelID;        // also the scene's name ("Level2-1")
    std::string leaderboardID;  // "Stage2-1"
    std::vector<std::string> nextLevelsIDs;
    // Six ascending thresholds starting at 0, before the level's score factor; empty: the default.
    std::vector<int32_t> levelScore;
    Creatures creatures = Creatures::fixedPaths;
    std::vector<Entry> lineUp;
    LevelCompletedFirstTime completedFirstTime;
};

class LevelTable {
public:
    // Every level, main line first, in table order.
    static const std::vector<LevelRow>& All();
    // The row of that identifier, or null.
    static const LevelRow* Find(std::string_view levelID);
};

}  // namespace rv
