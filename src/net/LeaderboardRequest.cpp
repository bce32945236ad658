#include "net/LeaderboardRequest.h"

#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "profile/JsonFields.h"

namespace rv {

using platform::HttpFields;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Log;

// The cursor lives behind a shared pointer because response handlers write to it and may outlive
// this object.
LeaderboardRequest::LeaderboardRequest() : queryPoint(std::make_shared<std::optional<std::string>>()) {}

void LeaderboardRequest::GetLeaderboard(PlayMode mode, const std::string& leaderboardId,
                                        std::function<void(std::optional<Response>)> onComplete) {
    // Without a token, onComplete has already been told by the time this returns, so the early
    // exit must not call it again.
    const std::optional<std::string> token = AccessTokenOr(onComplete, std::nullopt);
    if (!token)
        return;
    HttpFields query{{"access_token", *token},
                     {"leaderboard_id", leaderboardId},
                     {"size", std::to_string(SCORES_PER_PAGE)},
                     {"type", mode == PlayMode::Survive ? "survive" : "time"}};
    // Left out on the first call and after the cursor was reset.
    if (*queryPoint)
        query.emplace_back("query_point", **queryPoint);
    Client().Send(
        HttpRequest::Get(BaseURL() + PATH, query), [cursor = queryPoint, onComplete](const HttpResponse& r) {
            std::string error;
            std::optional<Response> response = ParseAnswer(r, ParseResponse, error);
            if (!response) {
                Log::Error("GetLeaderboard error: " + error);
            } else {
                Log::Info("GetLeaderboard response.query_point: " + response->query_point);
                Log::Info("GetLeaderboard response.scores count: " + std::to_string(response->scores.size()));
                // An empty cursor is none: the next call starts from the top again.
                if (response->query_point.empty()) {
                    cursor->reset();
                } else {
                    *cursor = response->query_point;
                }
            }
            if (onComplete)
                onComplete(std::move(response));
        });
}

}  // namespace rv
