// Energy as stored: a copy, so changing it changes nothing stored.
#pragma once

#include <cstdint>

namespace rv {

struct PlayerEnergyData {
    // Already clamped to MIN_ENERGY..MAX_ENERGY.
    int32_t energy = 0;
    // Unix seconds of the last change.
    int64_t TimeUpdate = 0;
};

}  // namespace rv
