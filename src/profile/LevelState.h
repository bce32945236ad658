// The best medal earned in a level.
#pragma once

#include <cstdint>

namespace rv {

enum class LevelState : int32_t {
    noMedal = 0,
    bronze = 1,
    silver = 2,
    gold = 3,
};

}  // namespace rv
