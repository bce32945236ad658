// One blocked cell found by the collider mapping, with the lock range of its obstacle.
#pragma once

#include <cstdint>

#include "platform/math/Int2.h"

namespace rv {

struct PathNodeLevelLock {
    PathNodeLevelLock(int32_t x, int32_t y, int32_t min, int32_t max) : position(x, y), levelLock(min, max) {}
    PathNodeLevelLock(int32_t x, int32_t y, platform::Int2 levelLock_)
        : position(x, y), levelLock(levelLock_) {}
    PathNodeLevelLock(platform::Int2 position_, platform::Int2 levelLock_)
        : position(position_), levelLock(levelLock_) {}

    bool operator==(const PathNodeLevelLock&) const = default;

    platform::Int2 position;
    // x = lock minimum, y = lock maximum.
    platform::Int2 levelLock;
};

}  // namespace rv
