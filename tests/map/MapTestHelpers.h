// Small grids built in code for the map tests.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "map/Pathfinding.h"
#include "platform/math/Int2.h"

namespace rv::test {

// A table drawn as text, top row first (highest y): '.' unlocked (0, 0), '#' blocks levels
// 1 to 3, a digit d blocks level d only.
inline PathNodeTable TableFromPicture(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    PathNodeTable table(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char c = rows[height - 1 - y][x];
            if (c == '#')
                table.At({x, y}).SetLevelLock(1, 3);
            if (c >= '0' && c <= '9')
                table.At({x, y}).SetLevelLock(c - '0', c - '0');
        }
    return table;
}

// Empty when the path is sound: neighbouring steps, walkable cells, costs adding up to the
// first entry's gCost. Returns what is wrong otherwise.
inline std::string PathFault(const std::vector<PathNode>& path, const PathNodeTable& table, int level) {
    if (path.empty())
        return {};
    int cost = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        const PathNode& n = path[i];
        if (!table.At(n.Position()).IsWalkableOnLevel(level))
            return "blocked cell " + std::to_string(i);
        if (i + 1 < path.size()) {
            const platform::Int2 d = n.Position() - path[i + 1].Position();
            if (std::abs(d.x) > 1 || std::abs(d.y) > 1 || (d.x == 0 && d.y == 0))
                return "jump at " + std::to_string(i);
            cost += Pathfinding::FindDistance(n.Position(), path[i + 1].Position());
        }
    }
    if (path.back().gCost != 0 || path.back().HasPrevNode)
        return "first cell not the search's start";
    if (cost != path.front().gCost)
        return "cost " + std::to_string(cost) + " vs " + std::to_string(path.front().gCost);
    return {};
}

}  // namespace rv::test
