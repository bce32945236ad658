// Plain collider mapping as first described: every cell tested against every polygon edge,
// every cell's five points asked of every sampled shape, workers completing in a fixed order
// (the order given). Kept as the reference the fast mapping is measured and checked against;
// header-only so tests can use it too.
#pragma once

#include <vector>

#include "map/MapColliders.h"
#include "map/MapGrid.h"
#include "map/MapObstacle.h"
#include "map/ObstacleShape.h"
#include "map/PathNodeLevelLock.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv::reference {

inline std::vector<PathNodeLevelLock> FindClosedCellsThread(const std::vector<platform::Vec2>& colliderPoints,
                                                            int gridWidth, int gridHeight, float cellSize,
                                                            platform::Vec2 originPosition,
                                                            platform::Int2 levelLock) {
    std::vector<PathNodeLevelLock> list;
    const int n = static_cast<int>(colliderPoints.size());
    for (int i = 0; i < gridWidth; ++i)
        for (int j = 0; j < gridHeight; ++j) {
            const float x0 = originPosition.x + i * cellSize;
            const float y0 = originPosition.y + j * cellSize;
            const float x1 = x0 + cellSize;
            const float y1 = y0 + cellSize;
            for (int k = 0; k < n; ++k) {
                const platform::Vec2 a = colliderPoints[k];
                const platform::Vec2 b = k == n - 1 ? colliderPoints[0] : colliderPoints[k + 1];
                if (MapColliders::AreLinesIntersecting(a, b, {x0, y1}, {x1, y0}, true) ||
                    MapColliders::AreLinesIntersecting(a, b, {x1, y1}, {x0, y0}, true))
                    list.emplace_back(i, j, levelLock);
            }
        }
    return list;
}

inline std::vector<PathNodeLevelLock> MapGenericColliderToGrid(const ObstacleShape& shape,
                                                               const MapGrid& grid,
                                                               platform::Int2 levelLock) {
    std::vector<PathNodeLevelLock> list;
    for (int x = 0; x < grid.Width(); ++x)
        for (int y = 0; y < grid.Height(); ++y) {
            const GridCell& c = *grid.GetCell(x, y);
            if (shape.ContainsPoint(c.center) || shape.ContainsPoint(c.leftBottom) ||
                shape.ContainsPoint(c.leftTop) || shape.ContainsPoint(c.righBottom) ||
                shape.ContainsPoint(c.rightTop))
                list.emplace_back(x, y, levelLock);
        }
    return list;
}

// The whole run: blocked cells of sampled shapes in obstacle order, then each worker's cells
// put in front of those of the workers completed before it; then every entry merged in order.
inline void MapCollidersToGrid(const std::vector<MapObstacle>& obstacles, MapGrid& grid) {
    std::vector<PathNodeLevelLock> blockedCells;
    std::vector<PathNodeLevelLock> result;
    const platform::Vec2 origin = grid.OriginPosition().XY();
    for (const MapObstacle& o : obstacles) {
        if (o.isTrigger)
            continue;
        if (o.kind == MapObstacle::Kind::polygon) {
            std::vector<PathNodeLevelLock> cells = FindClosedCellsThread(
                o.worldPoints, grid.Width(), grid.Height(), grid.CellSize(), origin, o.levelLock);
            cells.insert(cells.end(), result.begin(), result.end());
            result = std::move(cells);
        } else if (o.shape) {
            std::vector<PathNodeLevelLock> cells = MapGenericColliderToGrid(*o.shape, grid, o.levelLock);
            blockedCells.insert(blockedCells.end(), cells.begin(), cells.end());
        }
    }
    blockedCells.insert(blockedCells.end(), result.begin(), result.end());
    for (const PathNodeLevelLock& cell : blockedCells)
        grid.GetCell(cell.position.x, cell.position.y)
            ->pathNode.SetLevelLock(cell.levelLock.x, cell.levelLock.y);
}

}  // namespace rv::reference
