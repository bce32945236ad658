#include "net/ScoreRequest.h"

#include <exception>

#include "platform/core/Log.h"

namespace rv {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::Log;

void ScoreRequest::GetScore(const std::string& leaderboardId,
                            std::function<void(std::optional<Response>)> onComplete) {
    // When this returns none, onComplete has already been called with nullopt; calling it again
    // below would report twice.
    const std::optional<std::string> token = AccessTokenOr(onComplete, std::nullopt);
    if (!token)
        return;
    Log::Info("GetScore leaderboard_id: " + leaderboardId);
    HttpRequest http =
        HttpRequest::Get(BaseURL() + PATH, {{"access_token", *token}, {"leaderboard_id", leaderboardId}});
    // Captures only onComplete, so the callback does not depend on this request object.
    Client().Send(std::move(http), [onComplete](const HttpResponse& r) {
        std::string error;
        std::optional<Response> response = ParseAnswer(r, ParseResponse, error);
        if (!response) {
            Log::Error("GetScore error: " + error);
        } else {
            Log::Info("GetScore response.display_rank: " + response->time_rank);
            Log::Info("GetScore response.display_score: " + std::to_string(response->time_score));
            Log::Info("GetScore response.survive_rank: " + response->survive_rank);
            Log::Info("GetScore response.survive_score: " + std::to_string(response->survive_score));
        }
        // Comes last, because the move takes the contents away from the log lines above.
        if (onComplete)
            onComplete(std::move(response));
    });
}

}  // namespace rv
