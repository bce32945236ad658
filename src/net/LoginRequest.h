// The start-up login: identifies the device, loads the profile it answers for (or the cached
// one when it fails) and fetches the player's picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/BaseRequest.h"

namespace rv {

class LoginRequest : public BaseRequest {
public:
    static constexpr const char* PATH = "/login";
    static constexpr double TIMEOUT_SECONDS = 3;

    // The JSON body, fields in this order.
    struct Request {
        std::string token;
        std::string language;
    };
    struct Response {
        std::string access_token;
        std::string userpic_url;
        std::string display_name;
        int32_t display_rank = 0;
        int32_t display_score = 0;
    };

    // Progress 0.5 when the server answered and 1.0 when the picture step ended; then true.
    // Any failure, an answer without an access token among them, loads the cached profile
    // and reports false.
    void PostLogin(std::function<void(float)> onProgress, std::function<void(bool)> onComplete);

    // Throws std::runtime_error when the body is not a readable answer.
    static Response ParseResponse(const std::string& body);
};

}  // namespace rv
