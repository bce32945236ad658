// Which level to open, and in which play mode.
#pragma once

#include <string>

#include "level/PlayMode.h"

namespace rv {

struct LevelStart {
    PlayMode playMode = PlayMode::Story;
    // A level identifier, or "Level1_intro".
    std::string nextSceneName;
};

}  // namespace rv
