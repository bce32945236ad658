// Well-behaved game clients on 127.0.0.1, each on one kept-alive connection, for measuring what real
// players see while something else goes on.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace rv::server {

class ClientLoad {
public:
    struct Result {
        std::vector<std::int64_t> micros;  // latency of every answered request, sorted
        std::int64_t failures = 0;         // requests without an answer or with a status other than 200
        double seconds = 0;

        double PercentileMs(double p) const;
        double PerSecond() const { return seconds > 0 ? double(micros.size()) / seconds : 0; }
    };

    // Each client logs in as a new player, then pages a leaderboard, reads its scores and submits
    // improving times in turn until `duration` has passed.
    static Result Run(int port, const std::string& caFile, int clients, std::chrono::milliseconds duration);
};

}  // namespace rv::server
