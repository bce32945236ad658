#include "map/GridMapping.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace rv {

using platform::Int2;
using platform::Vec2;

namespace {

// Without a live engine the mapping runs ordered as well.
bool Deterministic() {
    return !platform::Engine::HasCurrent() || platform::Engine::Current().Deterministic();
}

// Index range of the cells of a row or column reaching [lo, hi], with one cell to spare for
// rounding; the whole range when the bounds are not usable.
void CellRange(float lo, float hi, float origin, float cellSize, int32_t count, int32_t& first,
               int32_t& last) {
    first = 0;
    last = count - 1;
    // Written as !(cellSize > 0) so that a NaN cell size also keeps the whole range.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(cellSize > 0.0f) || !std::isfinite(origin))
        return;
    // With origin 0, cell size 1 and bounds 2.3 to 3.6, a is 2 - 1 = 1 and b is 3 + 1 = 4, so
    // cells 1 to 4 are asked.
    const double a = std::floor((static_cast<double>(lo) - origin) / cellSize) - 1.0;
    const double b = std::floor((static_cast<double>(hi) - origin) / cellSize) + 1.0;
    if (b < 0.0 || a > count - 1 || a > b) {
        // A last below first makes the caller's loops run zero times.
        first = 0;
        last = -1;
        return;
    }
    // Clamped while still double, since casting an out-of-range value to int32_t is undefined.
    first = a > 0.0 ? static_cast<int32_t>(a) : 0;
    last = b < count - 1 ? static_cast<int32_t>(b) : count - 1;
}

}  // namespace

GridMapping::GridMapping(const MapGrid& grid, const std::vector<MapObstacle>& obstacles, bool ordered)
    : colliders(std::make_unique<MapColliders>(grid.Width(), grid.Height(), grid.CellSize(),
                                               grid.OriginPosition().XY(), ordered)) {
    for (const MapObstacle& obstacle : obstacles) {
        if (obstacle.isTrigger)
            continue;
        if (obstacle.kind == MapObstacle::Kind::polygon) {
            colliders->StartThreadToFindClosedCells(obstacle.worldPoints, obstacle.levelLock);
        } else if (obstacle.shape) {
            std::vector<PathNodeLevelLock> cells =
                MapGenericColliderToGrid(*obstacle.shape, grid, obstacle.levelLock);
            blockedCells.insert(blockedCells.end(), cells.begin(), cells.end());
        }
    }
    // Out to the workers now, to run while the frame goes on.
    colliders->Launch();
}

GridMapping::GridMapping(const MapGrid& grid, const std::vector<MapObstacle>& obstacles)
    : GridMapping(grid, obstacles, Deterministic()) {}

void GridMapping::MergeInto(MapGrid& grid) const {
    // A position outside the grid yields no cell and is skipped.
    for (const auto* cells : {&blockedCells, &colliders->Result()})
        for (const PathNodeLevelLock& cell : *cells)
            if (GridCell* c = grid.GetCell(cell.position.x, cell.position.y))
                c->pathNode.SetLevelLock(cell.levelLock.x, cell.levelLock.y);
}

std::vector<PathNodeLevelLock> GridMapping::MapGenericColliderToGrid(const ObstacleShape& shape,
                                                                     const MapGrid& grid, Int2 levelLock) {
    const ObstacleShape::Bounds bounds = shape.GetBounds();
    const platform::Vec3 origin = grid.OriginPosition();
    int32_t x0, x1, y0, y1;
    CellRange(bounds.min.x, bounds.max.x, origin.x, grid.CellSize(), grid.Width(), x0, x1);
    CellRange(bounds.min.y, bounds.max.y, origin.y, grid.CellSize(), grid.Height(), y0, y1);
    // Points clearly outside the bounds are never asked: the physics query costs far more. The
    // margin covers any rounding between the bounds and the shape's own point test.
    const float pad = 0.01f * std::fabs(grid.CellSize()) +
                      1.0e-5f * std::max({std::fabs(bounds.min.x), std::fabs(bounds.min.y),
                                          std::fabs(bounds.max.x), std::fabs(bounds.max.y)});
    const Vec2 lo = bounds.min - Vec2(pad, pad);
    const Vec2 hi = bounds.max + Vec2(pad, pad);
    const bool usable =
        std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
    const auto contains = [&](Vec2 p) {
        if (usable && !(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y))
            return false;
        return shape.ContainsPoint(p);
    };
    std::vector<PathNodeLevelLock> cells;
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y) {
            const GridCell& c = *grid.GetCell(x, y);
            if (contains(c.center) || contains(c.leftBottom) || contains(c.leftTop) ||
                contains(c.righBottom) || contains(c.rightTop))
                cells.emplace_back(x, y, levelLock);
        }
    return cells;
}

}  // namespace rv
