/*
 * Runs one grid's mapping as a coroutine, through the supplied mapper or by polling a GridMapping
 * once a frame, and calls onComplete last on either path.
 */
#include "map/MapCollidersToGrid.h"

#include "map/GridMapping.h"

namespace rv {

platform::Routine MapCollidersToGrid(std::vector<MapObstacle> obstacles, MapGrid* grid,
                                     std::function<void()> onComplete, PathAlgorithms::MapObstacles mapper) {
    if (mapper) {
        mapper(obstacles, *grid);
        co_await platform::NextFrame();
    } else {
        // Held in the coroutine's frame, so destroying a suspended routine destroys the mapping
        // with it.
        GridMapping mapping(*grid, obstacles);
        do {
            co_await platform::NextFrame();
        } while (!mapping.AllThreadComplete());
        mapping.MergeInto(*grid);
    }
    if (onComplete)
        onComplete();
}

}  // namespace rv
