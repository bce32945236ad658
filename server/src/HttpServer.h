// The HTTP(S) front on Boost.Beast: an asynchronous acceptor and connections on a pool of I/O threads,
// TLS, deadlines, size limits, a per-address connection cap and the request log around the API.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "LeaderboardApi.h"
#include "LeaderboardStore.h"
#include "Settings.h"

namespace rv::server {

class HttpServer {
public:
    // Throws std::runtime_error when the certificate or key cannot be loaded.
    HttpServer(const Settings& settings, LeaderboardStore& store, std::function<std::int64_t()> clock);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the configured address; returns the port (useful with port 0). Throws when it cannot bind,
    // when the port is taken (unless reuse_port) and when a non-loopback address has no public_url.
    int Bind();
    // Serves on `threads` threads (this one included) until Stop(); call after Bind().
    void Run();
    // Safe from any thread, also before Run().
    void Stop();
    bool IsRunning() const;
    std::string Origin() const;

    static std::int64_t SystemClock();

private:
    struct Impl;

    Settings settings;
    LeaderboardApi api;
    std::unique_ptr<Impl> impl;
    std::atomic<bool> running{false};
    int port = 0;
};

}  // namespace rv::server
