/*
 * Makes a level entry's medal valid: a number outside 1 to 3, such as 7 or -1, becomes noMedal in
 * the copy.
 */
#include "profile/LevelStats.h"

namespace rv {

LevelStats LevelStats::ToLatestVersion() const {
    LevelStats copy = *this;
    const auto state = static_cast<int32_t>(currentState);
    if (state < 1 || state > 3)
        copy.currentState = LevelState::noMedal;
    return copy;
}

}  // namespace rv
