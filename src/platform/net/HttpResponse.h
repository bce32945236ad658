// What came back for one request, or why nothing usable did.
#pragma once

#include <string>

namespace rv::platform {

struct HttpResponse {
    enum class Result {
        ok,
        // No connection, TLS or certificate failure, a broken transfer.
        transportError,
        // The server answered with a status outside 200-299.
        httpError,
        timedOut,
        aborted,
        // The body passed the client's size limit.
        tooLarge,
    };

    Result result = Result::transportError;
    // 0 when no HTTP answer arrived.
    int status = 0;
    std::string body;
    std::string contentType;
    // Empty on success; a line for the log otherwise (never the URL, which may hold a token).
    std::string error;

    bool Ok() const { return result == Result::ok; }
};

}  // namespace rv::platform
