/*
 * Runs queued path searches on threads started as needed and posts their outcome to a result
 * queue. Submit adds a job and wakes a thread; Run takes jobs in order of arrival, searches with
 * the mutex released and posts the path under the job's ticket. The job queue, the thread list,
 * the idle count and the stop flag are shared, so they are touched only under the mutex.
 */
#include "map/PathSearchWorkers.h"

#include <exception>
#include <string>

#include "map/Pathfinding.h"
#include "platform/core/Log.h"

namespace rv {

std::atomic<int> PathSearchWorkers::liveThreads{0};

PathSearchWorkers::PathSearchWorkers(std::shared_ptr<Results> results_) : results(std::move(results_)) {}

PathSearchWorkers::~PathSearchWorkers() {
    Stop();
}

void PathSearchWorkers::Submit(Job job, int32_t maxThreads) {
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return;
        jobs.push_back(std::move(job));
        // A woken thread counts as idle until it runs, so the queue length is compared with idle:
        // two queued jobs and one idle thread start another thread.
        if (jobs.size() > idle && threads.size() < static_cast<size_t>(maxThreads > 1 ? maxThreads : 1)) {
            liveThreads.fetch_add(1);
            threads.emplace_back([this] { Run(); });
        }
    }
    wake.notify_one();
}

void PathSearchWorkers::Stop() {
    std::vector<std::thread> joining;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
        // Taken out so the joins run without the mutex, which each thread needs to see the stop
        // and leave.
        joining.swap(threads);
    }
    wake.notify_all();
    for (std::thread& t : joining)
        t.join();
}

size_t PathSearchWorkers::ThreadCount() const {
    std::lock_guard lock(mutex);
    return threads.size();
}

void PathSearchWorkers::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            ++idle;
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            --idle;
            if (stopping)
                break;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        if (job.logStart)
            platform::Log::Info("FindPathThread started #" + std::to_string(job.number));
        Result result{job.ticket, {}};
        try {
            if (!job.grid) {
                result.path.clear();
            } else if (job.findPath) {
                PathNodeTable nodes = job.grid->Table();
                result.path = job.findPath(job.start, job.end, nodes, job.level);
            } else {
                result.path = Pathfinding().FindPath(job.start, job.end, *job.grid, job.level);
            }
        } catch (const std::exception& e) {
            // Reported as no path, so the request is still answered.
            platform::Log::Error(std::string("FindPathThread failed: ") + e.what());
            result.path.clear();
        }
        // A missing grid or a caught exception arrives here as an empty path, so the ticket is
        // still answered.
        results->Post(job.ticket, std::move(result));
    }
    liveThreads.fetch_sub(1);
}

}  // namespace rv
