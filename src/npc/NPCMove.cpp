#include "npc/NPCMove.h"

namespace rv {

void NPCMove::SetNewPath(const std::vector<platform::Vec2>& path, int pathIndex) {
    currentPath = path;
    currentIndex = pathIndex;
    lastPosition = path.at(static_cast<size_t>(pathIndex));
    lastDPS = std::numeric_limits<float>::max();
    distanceTimer = 0.0f;
}

void NPCMove::SetNextPath(const std::vector<platform::Vec2>& path, int pathIndex) {
    nextPath = path;
    nextPathIndex = pathIndex;
    lastPosition = path.at(static_cast<size_t>(pathIndex));
    lastDPS = std::numeric_limits<float>::max();
    distanceTimer = 0.0f;
}

platform::Vec2 NPCMove::GetLastPosition() const {
    if (currentPath.empty())
        return {};
    return currentPath[static_cast<size_t>(currentIndex)];
}

}  // namespace rv
