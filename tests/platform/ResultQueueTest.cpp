/*
 * Checks how a ResultQueue passes results from worker threads to the thread that pops them. Begin
 * hands out a ticket and Post or Abandon settles it; the flag given to Make chooses between
 * release in ticket order and release on arrival. Cancel ends the exchange for both sides.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/ResultQueue.h"

using rv::platform::ResultQueue;

namespace {

TEST(ResultQueueTest, OrderedModeReleasesInStartOrderWhateverTheFinishOrder) {
    auto q = ResultQueue<int>::Make(true);
    std::vector<uint64_t> tickets;
    for (int i = 0; i < 8; ++i)
        tickets.push_back(q->Begin());
    std::vector<std::thread> workers;
    for (int i = 7; i >= 0; --i)
        workers.emplace_back([q, t = tickets[i], i] {
            // Ticket 7 sleeps 1 ms and ticket 0 sleeps 8 ms, so results tend to arrive in reverse.
            std::this_thread::sleep_for(std::chrono::milliseconds(8 - i));
            if (i == 3)
                q->Abandon(t);
            else
                q->Post(t, i);
        });
    std::vector<int> got;
    // An ordered pop has to wait for open tickets, or this loop would end before the slow workers
    // post.
    while (auto v = q->TryPop())
        got.push_back(*v);
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(q->Outstanding(), 0u);
}

TEST(ResultQueueTest, FreeModeNeverWaits) {
    auto q = ResultQueue<int>::Make(false);
    uint64_t a = q->Begin();
    // This second ticket stays open and is the one still outstanding at the end.
    q->Begin();
    EXPECT_FALSE(q->TryPop().has_value());
    q->Post(a, 5);
    EXPECT_EQ(q->TryPop(), 5);
    EXPECT_EQ(q->Outstanding(), 1u);
}

TEST(ResultQueueTest, CancelledQueueDropsLateResultsAndWakesAWaiter) {
    auto q = ResultQueue<int>::Make(true);
    uint64_t t = q->Begin();
    std::thread owner([q] { EXPECT_FALSE(q->TryPop().has_value()); });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    q->Cancel();
    owner.join();
    q->Post(t, 1);  // a worker finishing after its owner left
    EXPECT_FALSE(q->TryPop().has_value());
}

}  // namespace
