// One run of the collider mapping over one grid, as the map view's routine drives it:
// sampled obstacles are mapped at once on the main thread, polygon outlines on workers; when
// all have completed, the cells' locks are merged into the grid.
#pragma once

#include <memory>
#include <vector>

#include "map/MapColliders.h"
#include "map/MapGrid.h"
#include "map/MapObstacle.h"
#include "map/ObstacleShape.h"
#include "map/PathNodeLevelLock.h"
#include "platform/math/Int2.h"

namespace rv {

class GridMapping {
public:
    // Triggers are skipped; shapes are sampled now, outlines go to the workers now, in the
    // given order. `ordered`: see MapColliders.
    GridMapping(const MapGrid& grid, const std::vector<MapObstacle>& obstacles, bool ordered);
    // Ordered when the live engine is deterministic.
    GridMapping(const MapGrid& grid, const std::vector<MapObstacle>& obstacles);

    // Applies every finished worker completion; true once every worker has completed.
    bool AllThreadComplete() { return colliders->AllThreadComplete(); }
    // Sampled cells merge first, in obstacle order, then the workers' cells, the most recently
    // completed worker's first. Order matters: a lock minimum of 0 also means "unset".
    void MergeInto(MapGrid& grid) const;

    // The sampled obstacles' cells, in obstacle order.
    const std::vector<PathNodeLevelLock>& BlockedCells() const { return blockedCells; }
    const MapColliders& Colliders() const { return *colliders; }

    // Every cell (column outer, row inner) one of whose five points lies in the shape. Asks
    // only about cells that the shape's bounds reach.
    static std::vector<PathNodeLevelLock> MapGenericColliderToGrid(const ObstacleShape& shape,
                                                                   const MapGrid& grid,
                                                                   platform::Int2 levelLock);

private:
    std::vector<PathNodeLevelLock> blockedCells;
    std::unique_ptr<MapColliders> colliders;
};

}  // namespace rv
