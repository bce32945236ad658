// Pages through one leaderboard: each call on the same object fetches the page after the
// last one it received.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/PlayMode.h"
#include "net/BaseRequest.h"

namespace rv {

class LeaderboardRequest : public BaseRequest {
public:
    static constexpr const char* PATH = "/leaderboards";
    static constexpr int SCORES_PER_PAGE = 25;

    struct Score {
        std::string display_name;
        std::string userpic_url;
        int32_t display_score = 0;
        std::string display_rank;
    };
    struct Response {
        std::string query_point;
        std::vector<Score> scores;
    };

    LeaderboardRequest();

    // The next page of Story times or Survive scores, or none on failure (the cursor then
    // stays). Without an access token nothing is sent and none is reported at once.
    void GetLeaderboard(PlayMode mode, const std::string& leaderboardId,
                        std::function<void(std::optional<Response>)> onComplete);

    // The cursor of the last page received; none before the first.
    const std::optional<std::string>& QueryPoint() const { return *queryPoint; }

    // Throws std::runtime_error when the body is not a readable answer.
    static Response ParseResponse(const std::string& body);

private:
    // Shared with the callbacks in flight, which may outlive this object.
    std::shared_ptr<std::optional<std::string>> queryPoint;
};

}  // namespace rv
