// Reusable worker threads for one spawner's path searches. Jobs share the grid's read-only
// search grid; a job's result goes to the spawner's result queue under the job's ticket.
// Stopping drops the jobs not yet begun and joins every thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "map/PathAlgorithms.h"
#include "map/PathGrid.h"
#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "platform/core/ResultQueue.h"

namespace rv {

class PathSearchWorkers {
public:
    struct Job {
        uint64_t ticket = 0;
        // Shown in the debug log lines.
        int32_t number = 0;
        bool logStart = false;
        PathNode start{0, 0};
        PathNode end{0, 0};
        // Shared with the other searches and only read.
        std::shared_ptr<const PathGrid> grid;
        int32_t level = 0;
        // Empty: Pathfinding. The job's own copy, so workers share no callable; it gets a node
        // table made from the grid on the worker thread.
        PathAlgorithms::FindPath findPath;
    };
    struct Result {
        uint64_t ticket = 0;
        // From the end cell back to the first cell of the search; empty: no path.
        std::vector<PathNode> path;
    };
    using Results = platform::ResultQueue<Result>;

    explicit PathSearchWorkers(std::shared_ptr<Results> results);
    ~PathSearchWorkers();
    PathSearchWorkers(const PathSearchWorkers&) = delete;
    PathSearchWorkers& operator=(const PathSearchWorkers&) = delete;

    // Runs the job on an idle thread, or on a new one while fewer than `maxThreads` exist.
    void Submit(Job job, int32_t maxThreads);
    void Stop();
    size_t ThreadCount() const;
    // Worker threads of every pool that have not ended yet.
    static int LiveThreads() { return liveThreads.load(); }

private:
    void Run();

    std::shared_ptr<Results> results;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<std::thread> threads;
    size_t idle = 0;
    bool stopping = false;

    static std::atomic<int> liveThreads;
};

}  // namespace rv
