// One grid cell's walkability and path-search state. A value: grids hold one per cell and
// every search works on its own copies.
#pragma once

#include <cstdint>

#include "platform/math/Int2.h"

namespace rv {

class PathNode {
public:
    PathNode(int32_t x, int32_t y) : position(x, y) {}

    platform::Int2 Position() const { return position; }
    int32_t X() const { return position.x; }
    int32_t Y() const { return position.y; }
    // Saturates instead of overflowing when gCost still means "unvisited".
    int32_t CalculatedFCost() const;

    void SetPrevNodePosition(platform::Int2 prev) {
        PrevNodePosition = prev;
        HasPrevNode = true;
    }
    void ResetPrevNodePosition() {
        PrevNodePosition = {0, 0};
        HasPrevNode = false;
    }
    // Merges a lock range. 0 stands both for "no minimum yet" and for a real minimum of 0,
    // so the result depends on the order of merges.
    void SetLevelLock(int32_t min, int32_t max);
    // A node without lock (0, 0) blocks level 0 only.
    bool IsWalkableOnLevel(int32_t level) const { return level < LevelLockMin || level > LevelLockMax; }

    bool operator==(const PathNode&) const = default;

    platform::Int2 PrevNodePosition;
    bool HasPrevNode = false;
    int32_t gCost = 0;
    int32_t hCost = 0;
    int32_t LevelLockMin = 0;
    int32_t LevelLockMax = 0;

private:
    platform::Int2 position;
};

}  // namespace rv
