// One cell of a walkability grid: its node and the five points the obstacle sampling tests.
#pragma once

#include <cstdint>
#include <string>

#include "map/PathNode.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv {

class GridCell {
public:
    // `leftBottom` is the grid's world position of the cell (x, y).
    GridCell(int32_t x, int32_t y, platform::Vec2 leftBottom_, float cellSize);

    int32_t X() const { return position.x; }
    int32_t Y() const { return position.y; }
    // "." without a lock, else min-max ("2-4"); shown by the debug overlay.
    std::string ToString() const;

    PathNode pathNode;
    const platform::Vec2 leftBottom;
    const platform::Vec2 leftTop;
    const platform::Vec2 rightTop;
    const platform::Vec2 righBottom;
    const platform::Vec2 center;

private:
    platform::Int2 position;
};

}  // namespace rv
