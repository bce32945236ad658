// One token bucket per client address: `burst` tokens at most, refilled at `perHour`; used to limit how
// fast one address may create players.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rv::server {

class AddressBuckets {
public:
    using Clock = std::chrono::steady_clock;

    AddressBuckets(int burst, int perHour);

    // Takes one token from the address's bucket; false when it is empty.
    bool Take(const std::string& address, Clock::time_point now = Clock::now());
    // Whole seconds until the address has a token again (for Retry-After).
    int SecondsUntilNext() const;

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };

    double Refilled(const Bucket& bucket, Clock::time_point now) const;

    double burst;
    double perSecond;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace rv::server
