// The HTTP(S) front: TLS, the worker pool, limits and the request log around the leaderboard API.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "LeaderboardApi.h"
#include "LeaderboardStore.h"
#include "Settings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace rv::server {

class HttpServer {
public:
    // Throws std::runtime_error when the certificate or key cannot be loaded.
    HttpServer(const Settings& settings, LeaderboardStore& store, std::function<std::int64_t()> clock);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the configured address; returns the port (useful with port 0). Throws when it cannot bind.
    int Bind();
    // Serves until Stop(); call after Bind().
    void Run();
    void Stop();
    bool IsRunning() const;
    std::string Origin() const;

    static std::int64_t SystemClock();

private:
    void LogRequest(const httplib::Request& req, const httplib::Response& res);

    Settings settings;
    std::unique_ptr<httplib::Server> server;
    LeaderboardApi api;
    int port = 0;
    std::mutex logMutex;
};

}  // namespace rv::server
