/*
 * Moves lock ranges between node tables and one flat array whose outer frame stays blocked.
 */
#include "map/PathGrid.h"

#include <limits>

namespace rv {

using platform::Int2;

// The locks' size reads width and height, so those members must stay declared first. A 2 x 3 grid
// holds 4 x 5 = 20 locks, with cell (0, 0) at index 6.
PathGrid::PathGrid(int32_t width_, int32_t height_)
    : width(width_ > 0 ? width_ : 0),
      height(height_ > 0 ? height_ : 0),
      // The border blocks every level: no level is below INT32_MIN or above INT32_MAX.
      locks(static_cast<size_t>(width + 2) * static_cast<size_t>(height + 2),
            Lock{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    // Opens the inner cells only; the frame keeps its full range.
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            SetLock({x, y}, 0, 0);
}

PathGrid::PathGrid(const PathNodeTable& nodes) : PathGrid(nodes.Width(), nodes.Height()) {
    for (const PathNode& n : nodes)
        SetLock(n.Position(), n.LevelLockMin, n.LevelLockMax);
}

PathNode PathGrid::Node(Int2 p) const {
    PathNode node(p.x, p.y);
    const Lock& l = locks[Index(p)];
    node.LevelLockMin = l.min;
    node.LevelLockMax = l.max;
    return node;
}

PathNodeTable PathGrid::Table() const {
    PathNodeTable table(width, height);
    for (PathNode& n : table) {
        // Relies on the new table's nodes already carrying their positions.
        const Lock& l = locks[Index(n.Position())];
        n.LevelLockMin = l.min;
        n.LevelLockMax = l.max;
    }
    return table;
}

}  // namespace rv
