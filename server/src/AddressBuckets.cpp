/*
 * Keeps a fractional token count per address and refills it lazily, from the time that passed
 * since the last Take, so no timer is needed. One mutex guards the map.
 */
#include "AddressBuckets.h"

#include <algorithm>
#include <cmath>

namespace rv::server {
namespace {

// Full buckets carry no state worth keeping; past this many entries they are dropped.
constexpr std::size_t PRUNE_AT = 100000;

}  // namespace

AddressBuckets::AddressBuckets(int burst, int perHour) : burst(burst), perSecond(perHour / 3600.0) {}

double AddressBuckets::Refilled(const Bucket& bucket, Clock::time_point now) const {
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    // With burst 5 and perHour 60, 120 seconds add 2 tokens; a time earlier than `updated` adds
    // none.
    return std::min(burst, bucket.tokens + std::max(0.0, elapsed) * perSecond);
}

bool AddressBuckets::Take(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex);
    if (buckets.size() >= PRUNE_AT) {
        std::erase_if(buckets, [&](const auto& entry) { return Refilled(entry.second, now) >= burst; });
    }
    const auto [it, added] = buckets.try_emplace(address, Bucket{burst, now});
    Bucket& bucket = it->second;
    // A refused call stores its refill too, so fractions add up across calls.
    bucket.tokens = Refilled(bucket, now);
    bucket.updated = now;
    if (bucket.tokens < 1)
        return false;
    bucket.tokens -= 1;
    return true;
}

int AddressBuckets::SecondsUntilNext() const {
    if (perSecond <= 0)
        return 3600;
    // Rounded up: perHour 7 means 514.3 seconds, reported as 515.
    return std::max(1, static_cast<int>(std::ceil(1.0 / perSecond)));
}

}  // namespace rv::server
