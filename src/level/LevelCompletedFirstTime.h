// What the level selection screen highlights after a level's first win.
#pragma once

#include <string>
#include <vector>

namespace rv {

struct LevelCompletedFirstTime {
    std::string showOnCenterLevelID;
    std::string showSuviveModeLevelID;
    // Levels whose cells play their "Scale" animation.
    std::vector<std::string> showScaleLevelID;
};

}  // namespace rv
