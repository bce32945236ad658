// The player's own time and survive standings on one leaderboard.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "net/BaseRequest.h"

namespace rv {

class ScoreRequest : public BaseRequest {
public:
    static constexpr const char* PATH = "/scores";

    struct Response {
        std::string time_rank;
        int32_t time_score = 0;
        std::string survive_rank;
        int32_t survive_score = 0;
    };

    // The standings, or none on failure. Without an access token nothing is sent and none is
    // reported at once.
    void GetScore(const std::string& leaderboardId, std::function<void(std::optional<Response>)> onComplete);

    // Throws std::runtime_error when the body is not a readable answer.
    static Response ParseResponse(const std::string& body);
};

}  // namespace rv
