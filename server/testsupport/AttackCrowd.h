// Hostile clients on loopback addresses other than 127.0.0.1: sockets that connect and never start TLS,
// and connections that send one header line per interval and never finish. Each one the server closes is
// opened again after a pause, so the pressure holds for as long as the crowd lives.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace rv::server {

class AttackCrowd {
public:
    struct Options {
        int port = 0;
        std::vector<std::string> addresses = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5",
                                              "127.0.0.6", "127.0.0.7", "127.0.0.8", "127.0.0.9"};
        int idleSockets = 0;
        int slowConnections = 0;
        std::chrono::milliseconds lineInterval{5000};
        std::chrono::milliseconds reopenDelay{1000};
        int threads = 2;
    };

    struct Counts {
        std::int64_t held = 0;    // connected now
        std::int64_t opened = 0;  // connections made so far
        std::int64_t hungUp = 0;  // closed by the server
        std::int64_t linesSent = 0;
    };

    explicit AttackCrowd(const Options& options);
    ~AttackCrowd();
    AttackCrowd(const AttackCrowd&) = delete;
    AttackCrowd& operator=(const AttackCrowd&) = delete;

    Counts Now() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace rv::server
