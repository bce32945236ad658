// The fixed part of a grid that path searches read: every cell's lock range, framed by a
// border of cells blocked for every level so a search needs no bounds tests. Read-only once
// built, so one is shared by all the search threads instead of each taking a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "platform/math/Int2.h"

namespace rv {

class PathGrid {
public:
    // Every cell unlocked (0, 0).
    PathGrid(int32_t width, int32_t height);
    explicit PathGrid(const PathNodeTable& nodes);

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    // Index distance between horizontal neighbours.
    int32_t Stride() const { return height + 2; }
    // Cells with the border.
    size_t Size() const { return locks.size(); }
    bool Contains(platform::Int2 p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
    size_t Index(platform::Int2 p) const {
        return static_cast<size_t>(p.x + 1) * static_cast<size_t>(Stride()) + static_cast<size_t>(p.y + 1);
    }
    platform::Int2 Position(size_t index) const {
        const auto stride = static_cast<size_t>(Stride());
        return {static_cast<int32_t>(index / stride) - 1, static_cast<int32_t>(index % stride) - 1};
    }
    struct Lock {
        int32_t min;
        int32_t max;
        bool IsWalkableOnLevel(int32_t level) const { return level < min || level > max; }
    };
    // Every cell's lock by index, for the search's inner loop.
    const Lock* Locks() const { return locks.data(); }
    bool IsWalkable(size_t index, int32_t level) const {
        const Lock& l = locks[index];
        return level < l.min || level > l.max;
    }
    void SetLock(platform::Int2 p, int32_t min, int32_t max) { locks[Index(p)] = {min, max}; }
    // A fresh node of the cell: its position and lock, no search state.
    PathNode Node(platform::Int2 p) const;
    PathNodeTable Table() const;

private:
    int32_t width;
    int32_t height;
    std::vector<Lock> locks;
};

}  // namespace rv
