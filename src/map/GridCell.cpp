/*
 * Works out a cell's corners and centre once from its left bottom corner and the cell size, and
 * prints its level lock as text.
 */
#include "map/GridCell.h"

namespace rv {

using platform::Vec2;

GridCell::GridCell(int32_t x, int32_t y, Vec2 leftBottom_, float cellSize)
    : pathNode(x, y),
      leftBottom(leftBottom_),
      leftTop(leftBottom_ + Vec2(0.0f, cellSize)),
      rightTop(leftBottom_ + Vec2(cellSize, cellSize)),
      righBottom(leftBottom_ + Vec2(cellSize, 0.0f)),
      center(leftBottom_ + Vec2(cellSize * 0.5f, cellSize * 0.5f)),
      position(x, y) {}

std::string GridCell::ToString() const {
    // One zero end is enough to count as unlocked: 0 and 3 print ".".
    if (pathNode.LevelLockMin == 0 || pathNode.LevelLockMax == 0)
        return ".";
    return std::to_string(pathNode.LevelLockMin) + "-" + std::to_string(pathNode.LevelLockMax);
}

}  // namespace rv
