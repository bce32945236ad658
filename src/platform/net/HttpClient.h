// The engine's HTTP client: libcurl's multi interface, polled at the start of every frame, so
// requests run alongside the game and every callback runs on the main thread.
//
// Certificates are checked as usual (peer and host name); the setting "ca_file" names a PEM
// file to trust instead of the system store (tests trust a test authority with it). Every
// request has a finite time-out: its own, or the setting "http_timeout_seconds".
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpRequestHandle.h"
#include "platform/net/HttpResponse.h"

namespace rv::platform {

class Engine;

class HttpClient final : public EngineSystem {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr const char* TIMEOUT_SETTING = "http_timeout_seconds";
    static constexpr const char* CA_FILE_SETTING = "ca_file";
    static constexpr int DEFAULT_TIMEOUT_SECONDS = 10;
    // Bounds what a server can make the game hold in memory.
    static constexpr size_t MAX_RESPONSE_BYTES = 8u << 20;

    // The client of the live engine, made on first use.
    static HttpClient& Of(Engine& engine);

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts `request`; `onDone` runs once, from a later poll, with the outcome. Requests
    // still in flight when the client goes are dropped without a callback.
    HttpRequestHandle Send(HttpRequest request, Callback onDone);

    // Moves the transfers on and runs the callbacks of those that ended.
    void Poll();
    void BeginFrame(Engine&) override { Poll(); }
    // Sleeps until there is network activity or `maxWait` has passed; for loops that have
    // nothing else to do (headless runs, tests).
    void Wait(std::chrono::milliseconds maxWait);

    // Requests sent whose callbacks have not run yet.
    size_t InFlight() const;
    // The time-out of a request that names none, from the settings.
    int DefaultTimeoutSeconds() const;

private:
    friend class HttpRequestHandle;
    void Abort(uint64_t id);

    struct Impl;
    Engine& engine;
    std::unique_ptr<Impl> impl;
};

}  // namespace rv::platform
