// The spawners' worker pool: each job is searched with its own search, or with the A* when it
// carries none, off the main thread, and answered under its ticket.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "map/PathSearchWorkers.h"

using namespace rv;

namespace {

TEST(PathSearchWorkersTest, EachJobIsSearchedWithItsOwnSearchOrTheAStarOffTheMainThread) {
    auto results = PathSearchWorkers::Results::Make(true);
    PathSearchWorkers workers(results);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> calls{0};
    std::atomic<bool> onMainThread{false};
    constexpr int JOBS = 8;
    for (int i = 0; i < JOBS; ++i) {
        PathSearchWorkers::Job job;
        job.ticket = results->Begin();
        job.start = PathNode(0, 0);
        job.end = PathNode(4, 4);
        job.grid = std::make_shared<PathGrid>(5, 5);
        job.level = 1;
        if (i % 2)
            job.findPath = [&, i](const PathNode&, const PathNode&, PathNodeTable&, int32_t) {
                ++calls;
                if (std::this_thread::get_id() == mainThread)
                    onMainThread = true;
                return std::vector<PathNode>{PathNode(i, i)};
            };
        workers.Submit(std::move(job), 4);
    }
    for (int i = 0; i < JOBS; ++i) {
        std::optional<PathSearchWorkers::Result> result = results->TryPop();
        ASSERT_TRUE(result);
        ASSERT_FALSE(result->path.empty());
        if (i % 2) {
            EXPECT_EQ(result->path, std::vector<PathNode>{PathNode(i, i)});
        } else {
            // The A*: from the end cell back to the start, five cells along the diagonal.
            EXPECT_EQ(result->path.size(), 5u);
            EXPECT_EQ(result->path.front().Position(), platform::Int2(4, 4));
            EXPECT_EQ(result->path.back().Position(), platform::Int2(0, 0));
        }
    }
    EXPECT_EQ(calls, JOBS / 2);
    EXPECT_FALSE(onMainThread);
}

}  // namespace
