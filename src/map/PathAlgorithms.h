// The two algorithms behind the map view and the spawners: the path search and the mapping of
// obstacles onto a grid. An empty member means ours (the threaded mapping and Pathfinding);
// others can be put in to measure or check ours against them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "map/MapGrid.h"
#include "map/MapObstacle.h"
#include "map/PathNode.h"
#include "map/PathNodeTable.h"

namespace rv {

struct PathAlgorithms {
    // As Pathfinding::FindPath. Runs on worker threads, each with its own copy of the function.
    using FindPath = std::function<std::vector<PathNode>(const PathNode& startNode, const PathNode& endNode,
                                                         PathNodeTable& pathNodes, int32_t levelOfNPC)>;
    // Maps every obstacle onto the grid at once, on the main thread, in the mapping step.
    using MapObstacles = std::function<void(const std::vector<MapObstacle>& obstacles, MapGrid& grid)>;

    FindPath findPath;
    MapObstacles mapObstacles;

    // What map views and spawners take when they are made (ours unless changed); main thread only.
    static const PathAlgorithms& Default();
    static void SetDefault(PathAlgorithms algorithms);
};

}  // namespace rv
