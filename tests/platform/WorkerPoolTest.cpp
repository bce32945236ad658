// The fixed worker pool: every task runs, on no more threads than the pool's size, and
// stopping drops what has not begun and joins every thread.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/core/WorkerPool.h"

using rv::platform::WorkerPool;

namespace {

TEST(WorkerPoolTest, EveryTaskRunsOnAtMostThePoolsThreads) {
    for (int size : {1, 3, 10}) {
        SCOPED_TRACE(size);
        std::mutex m;
        std::condition_variable cv;
        std::set<std::thread::id> ids;
        int done = 0;
        WorkerPool pool(size);
        for (int i = 0; i < 50; ++i)
            pool.Submit([&] {
                std::lock_guard lock(m);
                ids.insert(std::this_thread::get_id());
                ++done;
                cv.notify_all();
            });
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return done == 50; });
        EXPECT_LE(ids.size(), static_cast<size_t>(size));
        EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u) << "tasks run on the pool, not the caller";
        EXPECT_LE(pool.ThreadCount(), static_cast<size_t>(size));
    }
}

TEST(WorkerPoolTest, StoppingDropsTasksNotBegunAndJoinsTheThreads) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> ran{0};
    WorkerPool pool(1);
    pool.Submit([&] {
        started = true;
        while (!release.load())
            std::this_thread::yield();
        ++ran;
    });
    for (int i = 0; i < 5; ++i)
        pool.Submit([&] { ++ran; });
    while (!started.load())
        std::this_thread::yield();
    std::thread stopper([&] { pool.Stop(); });
    // Stop waits for the running task; the queued ones never start.
    while (pool.ThreadCount() != 0)
        std::this_thread::yield();
    release = true;
    stopper.join();
    EXPECT_EQ(ran.load(), 1);
    pool.Submit([&] { ++ran; });
    EXPECT_EQ(ran.load(), 1) << "a stopped pool takes no more work";
}

}  // namespace
