// The map view's collider mapping routine for one grid: starts the mapping at once, tests for
// completion once a frame from the next frame on (applying every finished completion per test),
// then merges the locks into the grid and calls onComplete. Ending the routine (its object
// destroyed) stops and joins the workers. Given a `mapper`, that maps the whole grid at once
// instead, and onComplete follows on the next frame.
#pragma once

#include <functional>
#include <vector>

#include "map/MapGrid.h"
#include "map/MapObstacle.h"
#include "map/PathAlgorithms.h"
#include "platform/core/Routine.h"

namespace rv {

// `grid` must outlive the routine; sampled obstacles' shapes are only used before it first waits.
platform::Routine MapCollidersToGrid(std::vector<MapObstacle> obstacles, MapGrid* grid,
                                     std::function<void()> onComplete,
                                     PathAlgorithms::MapObstacles mapper = {});

}  // namespace rv
