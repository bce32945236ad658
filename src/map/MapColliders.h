// Maps polygon obstacles onto one grid on a fixed pool of worker threads: the engine's pool of
// its worker count (without an engine, a pool of MAX_THREADS of its own). The outlines given before a launch
// go out together, as one task per band of grid columns; each band's cells of every outline come back through
// a result queue shared with this owner, and an outline's cells are put together on the main thread, so the
// result does not depend on which band finishes first. The owner's destruction cancels the queue, drops late
// results and joins every worker. Counters, the outlines and the result are main-thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "map/PathNodeLevelLock.h"
#include "platform/core/ResultQueue.h"
#include "platform/core/WorkerPool.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv {

class MapColliders {
public:
    // The worker cap when no engine is live.
    static constexpr int32_t MAX_THREADS = 10;
    // Crossings this close to a segment's ends never count.
    static constexpr float END_MARGIN = 0.00001f;
    // Bands of columns per worker thread in a launch.
    static constexpr int32_t BANDS_PER_THREAD = 1;

    // `ordered`: a completion test waits for every band still out (headless runs), so the
    // frame a mapping completes in does not depend on timing.
    MapColliders(int32_t gridWidth, int32_t gridHeight, float cellSize, platform::Vec2 originPosition,
                 bool ordered);
    // Ordered when the live engine is deterministic (or when there is no engine).
    MapColliders(int32_t gridWidth, int32_t gridHeight, float cellSize, platform::Vec2 originPosition);
    ~MapColliders();
    MapColliders(const MapColliders&) = delete;
    MapColliders& operator=(const MapColliders&) = delete;

    // Adds a closed outline (world points) to the next launch.
    void StartThreadToFindClosedCells(std::vector<platform::Vec2> colliderPoints, platform::Int2 levelLock);
    // Hands the outlines added since the last launch to the workers, one task per band.
    void Launch();
    // Launches what is waiting, applies every finished band, then tells whether every outline
    // has completed.
    bool AllThreadComplete();
    // Every cell found so far: the last outline's cells first (outlines complete in the order
    // they were added).
    const std::vector<PathNodeLevelLock>& Result() const;

    // Band tasks handed out, and those whose cells came back.
    int32_t TasksStarted() const { return tasksStarted; }
    int32_t TasksFinished() const { return tasksFinished; }
    // Outlines whose cells are all back.
    int32_t OutlinesCompleted() const { return static_cast<int32_t>(completed.size()); }
    // Outlines not launched yet.
    size_t WaitingOutlines() const { return waiting.size(); }
    int32_t MaxThreads() const { return maxThreads; }
    // Threads the pool has started; never more than MaxThreads.
    size_t Threads() const { return pool->ThreadCount(); }

    // Segment test in single precision; parallel or collinear segments never cross, nor do
    // crossings within END_MARGIN of an end of either segment.
    static bool AreLinesIntersecting(platform::Vec2 l1_p1, platform::Vec2 l1_p2, platform::Vec2 l2_p1,
                                     platform::Vec2 l2_p2, bool shouldIncludeEndPoints);
    // Every cell (column outer, row inner) one of whose diagonals an edge of the closed outline
    // crosses, once per crossing edge, in edge order. Tests only the cells near each edge.
    // Stops early, with what it has, once `cancel` is set.
    static std::vector<PathNodeLevelLock> FindClosedCells(const std::vector<platform::Vec2>& colliderPoints,
                                                          int32_t gridWidth, int32_t gridHeight,
                                                          float cellSize, platform::Vec2 originPosition,
                                                          platform::Int2 levelLock,
                                                          const std::atomic<bool>* cancel = nullptr);
    // The same for the columns [firstColumn, endColumn) only: the bands' lists, in column
    // order, make up the whole list.
    static std::vector<PathNodeLevelLock> FindClosedCellsInColumns(
        const std::vector<platform::Vec2>& colliderPoints, int32_t gridWidth, int32_t gridHeight,
        float cellSize, platform::Vec2 originPosition, platform::Int2 levelLock, int32_t firstColumn,
        int32_t endColumn, const std::atomic<bool>* cancel = nullptr);

private:
    struct Job {
        std::vector<platform::Vec2> points;
        platform::Int2 levelLock;
    };
    // One band's cells of each outline of a launch.
    struct BandCells {
        uint64_t launch = 0;
        int32_t band = 0;
        std::vector<std::vector<PathNodeLevelLock>> cells;
    };
    struct LaunchState {
        int32_t bandsOut = 0;
        // [band][outline]
        std::vector<std::vector<std::vector<PathNodeLevelLock>>> bands;
    };

    void Take(BandCells band);

    const int32_t maxThreads;
    std::vector<Job> waiting;
    int32_t tasksStarted = 0;
    int32_t tasksFinished = 0;
    uint64_t launches = 0;
    std::map<uint64_t, LaunchState> launched;
    std::shared_ptr<platform::ResultQueue<BandCells>> callbacks;
    std::shared_ptr<std::atomic<bool>> cancelled;
    // Each completed outline's cells in completion order; `result` is built from them on demand.
    std::vector<std::vector<PathNodeLevelLock>> completed;
    mutable std::vector<PathNodeLevelLock> result;
    mutable bool resultStale = false;
    int32_t gridWidth;
    int32_t gridHeight;
    float cellSize;
    platform::Vec2 originPosition;
    // The engine's pool, or without an engine one of this owner's own. Tasks hold none of it.
    std::shared_ptr<platform::WorkerPool> pool;
};

}  // namespace rv
