// Hands results from worker threads to the main thread. Shared by the workers and the owner:
// an owner that goes away cancels it, and late results are dropped with it.
//
// Ordered mode (headless runs) releases results strictly in the order their work was begun,
// waiting for the oldest one if needed, so a run repeats exactly; only timing differs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace rv::platform {

template <class T>
class ResultQueue {
public:
    explicit ResultQueue(bool ordered_) : ordered(ordered_) {}

    static std::shared_ptr<ResultQueue> Make(bool ordered) { return std::make_shared<ResultQueue>(ordered); }

    // Main thread, when a job is handed to a worker: its ticket.
    uint64_t Begin() {
        std::lock_guard lock(mutex);
        return nextTicket++;
    }
    // Worker: the job's result.
    void Post(uint64_t ticket, T value) {
        {
            std::lock_guard lock(mutex);
            if (cancelled)
                return;
            results.emplace(ticket, std::optional<T>(std::move(value)));
        }
        ready.notify_all();
    }
    // Worker: the job ended without a result.
    void Abandon(uint64_t ticket) {
        {
            std::lock_guard lock(mutex);
            results.emplace(ticket, std::nullopt);
        }
        ready.notify_all();
    }
    // Main thread: the next result, if any. In ordered mode this waits for the oldest
    // outstanding job.
    std::optional<T> TryPop() {
        std::unique_lock lock(mutex);
        while (!cancelled) {
            if (ordered) {
                if (nextRelease == nextTicket)
                    return std::nullopt;
                ready.wait(lock, [&] { return cancelled || results.count(nextRelease) > 0; });
                if (cancelled)
                    break;
                auto node = results.extract(nextRelease++);
                if (node.mapped())
                    return std::move(node.mapped());
            } else {
                if (results.empty())
                    return std::nullopt;
                auto node = results.extract(results.begin());
                ++released;
                if (node.mapped())
                    return std::move(node.mapped());
            }
        }
        return std::nullopt;
    }
    // Jobs begun whose results have not been taken yet.
    uint64_t Outstanding() const {
        std::lock_guard lock(mutex);
        return ordered ? nextTicket - nextRelease : nextTicket - released;
    }
    void Cancel() {
        {
            std::lock_guard lock(mutex);
            cancelled = true;
            results.clear();
        }
        ready.notify_all();
    }
    bool Cancelled() const {
        std::lock_guard lock(mutex);
        return cancelled;
    }

private:
    const bool ordered;
    mutable std::mutex mutex;
    std::condition_variable ready;
    std::map<uint64_t, std::optional<T>> results;
    uint64_t nextTicket = 0;
    uint64_t nextRelease = 0;
    uint64_t released = 0;
    bool cancelled = false;
};

}  // namespace rv::platform
