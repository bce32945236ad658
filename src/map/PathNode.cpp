/*
 * Adds path costs without overflow and merges lock ranges into a node.
 */
#include "map/PathNode.h"

#include <algorithm>
#include <limits>

namespace rv {

int32_t PathNode::CalculatedFCost() const {
    const int64_t f = static_cast<int64_t>(gCost) + hCost;
    return static_cast<int32_t>(
        std::clamp<int64_t>(f, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Example: from (0, 0), merging (3, 5) gives (3, 5), then (1, 2) gives (1, 5).
void PathNode::SetLevelLock(int32_t min, int32_t max) {
    if (LevelLockMin > 0)
        min = std::min(LevelLockMin, min);
    LevelLockMin = min;
    LevelLockMax = std::max(LevelLockMax, max);
}

}  // namespace rv
