// The keys of the texts a level shows before play: the intro's goal and the tutorial pages of
// each play mode. They are made from the level's identifier, so every level's scene finds its
// own texts in the string tables without naming them.
#pragma once

#include <string>
#include <string_view>

#include "level/PlayMode.h"

namespace rv {

class LevelTexts {
public:
    // A tutorial has its pages 1, 2, ... up to the first one the tables lack, at most this many.
    static constexpr int MAX_TUTORIAL_PAGES = 6;

    // "GOAL_LEVEL2-1_STORY"
    static std::string GoalKey(std::string_view levelID, PlayMode mode);
    // "TUTORIAL_LEVEL2-1_SURVIVE_1"; pages count from 1.
    static std::string TutorialKey(std::string_view levelID, PlayMode mode, int page);
    // The two pages Level1 shows once, after its first run.
    static std::string FinalTutorialKey(int page);
    // The button that closes a tutorial and starts play.
    static constexpr const char* TUTORIAL_START_KEY = "TUTORIAL_START";
};

}  // namespace rv
