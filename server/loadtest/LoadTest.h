// Drives many concurrent game clients against a server child process over loopback: logins, submissions,
// own-score queries and paging. Reports throughput and latency, then checks that every acknowledged
// submission is stored; in crash mode it SIGKILLs the server mid-load and checks after a restart.
#pragma once

#include <cstdint>
#include <string>

namespace rv::server {

class LoadTest {
public:
    struct Options {
        std::string serverBinary;
        int clients = 64;
        double seconds = 10;
        std::int64_t maxRequestsPerClient = 1000000;
        bool crash = false;
        int serverThreads = 128;
        // Held open from 127.0.0.2-127.0.0.9 during the load: sockets that never start TLS, and requests
        // that send one header line per `slowLineSeconds`.
        int idleSockets = 0;
        int slowConnections = 0;
        double slowLineSeconds = 5;
        // After the load, one request with this many MiB of headers; memory is reported around it.
        int floodMiB = 0;
    };

    explicit LoadTest(const Options& options);
    // Returns the process exit code: 0 when every check passed.
    int Run();

private:
    Options options;
};

}  // namespace rv::server
