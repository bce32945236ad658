/*
 * Runs submitted tasks on threads that are started on demand up to a fixed limit. One mutex guards
 * the queue, the thread list, the idle count and the stop flag, and it is released while a task
 * runs. Each worker loops in Run until Stop, which drops the queued tasks but waits for those
 * already running.
 */
#include "platform/core/WorkerPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace rv::platform {

namespace {
struct SharedWorkers final : EngineSystem {
    explicit SharedWorkers(int threads) : pool(std::make_shared<WorkerPool>(threads)) {}
    std::shared_ptr<WorkerPool> pool;
};
}  // namespace

std::shared_ptr<WorkerPool> WorkerPool::Shared(Engine& engine) {
    if (auto* s = engine.GetSystem<SharedWorkers>())
        return s->pool;
    return engine.AddSystem<SharedWorkers>(engine.Config().workers).pool;
}

WorkerPool::WorkerPool(int maxThreads_) : maxThreads(static_cast<size_t>(std::max(maxThreads_, 1))) {}

WorkerPool::~WorkerPool() {
    Stop();
}

void WorkerPool::Submit(std::function<void()> task) {
    {
        std::unique_lock lock(mutex);
        if (stopping)
            return;
        tasks.push_back(std::move(task));
        // A thread is added only when the queue outnumbers the waiting workers: with one idle and
        // two tasks queued, 1 < 2 starts another if the limit allows.
        if (idle < tasks.size() && threads.size() < maxThreads) {
            try {
                threads.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
                // If other workers exist, a failed start is harmless, as the task stays queued for
                // one of them.
                if (threads.empty()) {
                    // No thread at all: the task runs here rather than never.
                    std::function<void()> mine = std::move(tasks.back());
                    tasks.pop_back();
                    // Unlocked first, so the task may itself call Submit without deadlock.
                    lock.unlock();
                    mine();
                    return;
                }
            }
        }
    }
    wake.notify_one();
}

void WorkerPool::Stop() {
    std::vector<std::thread> joined;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        tasks.clear();
        // The threads are moved out and joined after the lock is released, because a worker needs
        // the mutex to see the stop flag and leave. A second Stop finds none to join.
        joined = std::move(threads);
        threads.clear();
    }
    wake.notify_all();
    for (std::thread& t : joined)
        if (t.joinable())
            t.join();
}

size_t WorkerPool::ThreadCount() const {
    std::lock_guard lock(mutex);
    return threads.size();
}

void WorkerPool::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        ++idle;
        wake.wait(lock, [&] { return stopping || !tasks.empty(); });
        --idle;
        if (stopping)
            return;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace rv::platform
