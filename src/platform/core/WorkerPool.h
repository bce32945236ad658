// A fixed set of worker threads that run queued tasks in the order they were submitted.
// Threads start on demand, never more than the set's size; stopping drops the tasks not yet
// begun and joins every thread. Tasks must share nothing with the owner but what they are given.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace rv::platform {

class Engine;

class WorkerPool {
public:
    // The engine's pool, of its configured worker count, made on first use and kept while the
    // engine or any holder lives: threads are started once per engine, not once per job.
    static std::shared_ptr<WorkerPool> Shared(Engine& engine);

    // At least one thread.
    explicit WorkerPool(int maxThreads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs the task on an idle thread, or on a new one while the set is not full. Without any
    // thread to be had the task runs here, before this returns.
    void Submit(std::function<void()> task);
    void Stop();
    size_t ThreadCount() const;
    size_t MaxThreads() const { return maxThreads; }

private:
    void Run();

    const size_t maxThreads;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    std::vector<std::thread> threads;
    size_t idle = 0;
    bool stopping = false;
};

}  // namespace rv::platform
