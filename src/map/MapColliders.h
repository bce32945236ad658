// Maps polygon obstacles onto one grid on worker threads, at most the engine's worker count
// (MAX_THREADS without an engine) at once.
// Workers get the outline and the grid geometry by value and hand their cells back through a
// result queue shared with this owner; the owner's destruction cancels the queue, drops late
// results and joins every worker. Counters, the waiting list and the result are main-thread
// only.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "map/PathNodeLevelLock.h"
#include "platform/core/ResultQueue.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv {

class MapColliders {
public:
    // The worker cap when no engine is live.
    static constexpr int32_t MAX_THREADS = 10;
    // Crossings this close to a segment's ends never count.
    static constexpr float END_MARGIN = 0.00001f;

    // `ordered`: completions are applied in start order whatever the finish order (headless runs).
    MapColliders(int32_t gridWidth, int32_t gridHeight, float cellSize, platform::Vec2 originPosition,
                 bool ordered);
    // Ordered when the live engine is deterministic (or when there is no engine).
    MapColliders(int32_t gridWidth, int32_t gridHeight, float cellSize, platform::Vec2 originPosition);
    ~MapColliders();
    MapColliders(const MapColliders&) = delete;
    MapColliders& operator=(const MapColliders&) = delete;

    // Starts a worker for a closed outline (world points), or queues it while all allowed run.
    void StartThreadToFindClosedCells(std::vector<platform::Vec2> colliderPoints, platform::Int2 levelLock);
    // Applies every finished completion, then tells whether every worker has completed. In
    // ordered mode it waits for every worker still out, completing them in start order.
    bool AllThreadComplete();
    // Every cell found so far: the most recently completed worker's cells first.
    const std::vector<PathNodeLevelLock>& Result() const;

    int32_t ThreadsStarted() const { return threadsStarted; }
    int32_t ThreadsFinished() const { return threadsFinished; }
    int32_t ThreadsRunning() const { return threadsRunning; }
    size_t WaitingThreads() const { return waitingThreads.size(); }

    // Segment test in single precision; parallel or collinear segments never cross, nor do
    // crossings within END_MARGIN of an end of either segment.
    static bool AreLinesIntersecting(platform::Vec2 l1_p1, platform::Vec2 l1_p2, platform::Vec2 l2_p1,
                                     platform::Vec2 l2_p2, bool shouldIncludeEndPoints);
    // A worker's job: every cell (column outer, row inner) one of whose diagonals an edge of the
    // closed outline crosses, once per crossing edge, in edge order. Tests only the cells near
    // each edge. Stops early, with what it has, once `cancel` is set.
    static std::vector<PathNodeLevelLock> FindClosedCells(const std::vector<platform::Vec2>& colliderPoints,
                                                          int32_t gridWidth, int32_t gridHeight,
                                                          float cellSize, platform::Vec2 originPosition,
                                                          platform::Int2 levelLock,
                                                          const std::atomic<bool>* cancel = nullptr);

private:
    struct Job {
        std::vector<platform::Vec2> points;
        platform::Int2 levelLock;
    };
    struct Completion {
        uint64_t ticket = 0;
        std::vector<PathNodeLevelLock> cells;
    };

    void Start(Job job);

    const int32_t maxThreads;
    std::deque<Job> waitingThreads;
    int32_t threadsStarted = 0;
    int32_t threadsFinished = 0;
    int32_t threadsRunning = 0;
    std::shared_ptr<platform::ResultQueue<Completion>> callbacks;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::map<uint64_t, std::thread> workers;
    // Completed workers' cells in completion order; `result` is built from them on demand.
    std::vector<std::vector<PathNodeLevelLock>> completed;
    mutable std::vector<PathNodeLevelLock> result;
    mutable bool resultStale = false;
    int32_t gridWidth;
    int32_t gridHeight;
    float cellSize;
    platform::Vec2 originPosition;
};

}  // namespace rv
