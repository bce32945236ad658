// libFuzzer target for every server answer the client parses. The first byte picks the
// answer (login, own scores, a leaderboard page, an error body); the rest is the body. A
// parser may refuse a body only with std::runtime_error; anything else escaping is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "net/BaseRequest.h"
#include "net/LeaderboardRequest.h"
#include "net/LoginRequest.h"
#include "net/ScoreRequest.h"
#include "platform/net/HttpResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 4) {
            case 0:
                (void)rv::LoginRequest::ParseResponse(body);
                break;
            case 1:
                (void)rv::ScoreRequest::ParseResponse(body);
                break;
            case 2:
                (void)rv::LeaderboardRequest::ParseResponse(body);
                break;
            default: {
                rv::platform::HttpResponse r;
                r.result = rv::platform::HttpResponse::Result::httpError;
                r.error = "HTTP status 500";
                r.body = body;
                const std::string text = rv::BaseRequest::ErrorText(r);
                // The reason is cut and has no control characters: it goes into the log.
                for (char c : text)
                    if (static_cast<unsigned char>(c) < 0x20)
                        __builtin_trap();
                break;
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
