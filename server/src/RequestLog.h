// One line per answered request on standard output: time, client address, method, path (never the query
// or body, which carry tokens), status, size and duration.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace rv::server {

class RequestLog {
public:
    explicit RequestLog(bool enabled) : enabled(enabled) {}

    void Write(const std::string& client, std::string_view method, std::string_view path, int status,
               std::size_t bytes, std::chrono::steady_clock::duration duration);
    // Internal failures go to standard error with the time.
    static void Error(const std::string& what);

private:
    bool enabled;
    std::mutex mutex;
};

}  // namespace rv::server
