// The real leaderboard server, started from the build as a child process on 127.0.0.1 with a
// test certificate and a fresh database, for the request tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace rv::test {

class LeaderboardServer {
public:
    // Throws std::runtime_error when the server binary is missing or does not start.
    explicit LeaderboardServer(const std::vector<std::string>& extraArgs = {});
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    int Port() const { return port; }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port); }
    // The authority that signed the server's certificate.
    static const std::string& CaFile();
    // Stops the server and returns everything it wrote, one line per request among it.
    std::string Stop();

    // <build>/server/ravenous-server, found from this test executable's place in the build.
    static std::string Binary();

private:
    ScratchDir dir;
    std::string logFile;
    pid_t pid = -1;
    int port = 0;
};

}  // namespace rv::test
