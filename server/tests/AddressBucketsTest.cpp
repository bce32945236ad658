// The per-address token bucket: a burst, then a refill at the configured rate, one bucket per address.
#include "AddressBuckets.h"

#include <gtest/gtest.h>

namespace rv::server {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

TEST(ServerAddressBuckets, BurstThenRefillPerAddress) {
    AddressBuckets buckets(3, 60);  // one token a minute
    const auto t0 = AddressBuckets::Clock::time_point() + std::chrono::hours(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(buckets.Take("10.0.0.1", t0)) << i;
    EXPECT_FALSE(buckets.Take("10.0.0.1", t0));
    EXPECT_TRUE(buckets.Take("10.0.0.2", t0));
    EXPECT_FALSE(buckets.Take("10.0.0.1", t0 + seconds(59)));
    EXPECT_TRUE(buckets.Take("10.0.0.1", t0 + seconds(61)));
    EXPECT_FALSE(buckets.Take("10.0.0.1", t0 + seconds(62)));
    // A long quiet spell refills up to the burst, not beyond.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(buckets.Take("10.0.0.1", t0 + minutes(600))) << i;
    EXPECT_FALSE(buckets.Take("10.0.0.1", t0 + minutes(600)));
    EXPECT_EQ(buckets.SecondsUntilNext(), 60);
}

TEST(ServerAddressBuckets, NoRateMeansTheBurstIsAll) {
    AddressBuckets buckets(1, 0);
    const auto t0 = AddressBuckets::Clock::now();
    EXPECT_TRUE(buckets.Take("a", t0));
    EXPECT_FALSE(buckets.Take("a", t0 + std::chrono::hours(1000)));
}

}  // namespace
}  // namespace rv::server
