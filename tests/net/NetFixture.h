// An engine pointed at a real leaderboard server on 127.0.0.1 that trusts its test certificate.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "net/LeaderboardServer.h"
#include "platform/net/HttpClient.h"
#include "support/TestEngine.h"

namespace rv::test {

class NetTest : public EngineTest {
protected:
    explicit NetTest(const std::vector<std::string>& serverArgs = {}) : server(serverArgs) {
        PointAt(server.BaseUrl());
    }

    void PointAt(const std::string& baseUrl) {
        E().GetSettings().Set("server_base_url", baseUrl);
        E().GetSettings().Set("ca_file", LeaderboardServer::CaFile());
        E().GetSettings().Set("language", "de");
    }
    void Restart() {
        const std::string url = E().GetSettings().GetString("server_base_url");
        RestartEngine();
        PointAt(url);
    }
    platform::HttpClient& Client() { return platform::HttpClient::Of(E()); }

    // Runs frames until `done` holds; false when it never does.
    bool PumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Client().Wait(std::chrono::milliseconds(10));
            Frames(1);
        }
        return done();
    }

    // Logs in through the game's login; the completion flag, or false when none came.
    bool Login(std::vector<float>* progress = nullptr);

    LeaderboardServer server;
};

}  // namespace rv::test
