// A* over a grid's node table for a creature of a given level, in eight directions with
// integer costs. Runs on worker threads: it touches only the table handed to it.
//
// Open cells are expanded by F, then lower h, then push order, so equal searches return equal
// paths. F never drops and grows by at most two steps per expansion, so the open set is a ring
// of buckets by F, each sorted by (h, push order) when its F comes up. Search state lives in per-thread
// arrays stamped per search, beside a shared read-only grid: nothing is copied or reset.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "map/PathGrid.h"
#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "platform/math/Int2.h"

namespace rv {

class Pathfinding {
public:
    static constexpr int32_t MOVE_STRAIGHT_COST = 10;
    static constexpr int32_t MOVE_DIAGONAL_COST = 14;
    // Neighbour order, fixed: it decides the first cell of a search from a blocked start.
    static constexpr std::array<platform::Int2, 8> NEIGHBOUR_OFFSETS = {
        platform::Int2{0, 1},  platform::Int2{0, -1}, platform::Int2{1, 1},  platform::Int2{1, 0},
        platform::Int2{1, -1}, platform::Int2{-1, 1}, platform::Int2{-1, 0}, platform::Int2{-1, -1}};

    // The path from the end cell back to the first cell of the search, both included, as
    // copies of the table's entries; empty when there is none. The search starts at the
    // start cell, or at its first walkable neighbour when the start (by the start node's
    // own lock) is blocked. Resets and fills the table's search fields.
    std::vector<PathNode> FindPath(const PathNode& startNode, const PathNode& endNode,
                                   PathNodeTable& pathNodes, int32_t levelOfNPC) const;
    // The same search over a shared grid; the grid is only read.
    std::vector<PathNode> FindPath(const PathNode& startNode, const PathNode& endNode, const PathGrid& grid,
                                   int32_t levelOfNPC) const;
    // Copies of the cells around `node` in neighbour order, without those outside the table.
    static std::vector<PathNode> GetNeighbours(platform::Int2 node, const PathNodeTable& pathNodes);
    // Octile distance in step costs: both the heuristic and the cost of one step.
    static int32_t FindDistance(platform::Int2 a, platform::Int2 b);
};

}  // namespace rv
