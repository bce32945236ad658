/*
 * Fetches the leaderboard page by page. Each successful answer carries a cursor, which is kept and
 * sent with the next call so that the server can continue from there. A failed answer leaves the
 * cursor alone, so the next call asks for the same page again. The cursor moves only when an
 * answer arrives, so a caller paging forward must wait for one call to finish before making the
 * next.
 */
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

// Throws on a malformed answer; GetLeaderboard runs it through ParseAnswer, which catches that.
LeaderboardRequest::Response LeaderboardRequest::ParseResponse(const std::string& body) {
    const nlohmann::json j = ParseObject(body);
    Response r;
    r.query_point = ReadString(j, "query_point");
    // A missing "scores" key leaves the list empty and is not an error.
    if (const nlohmann::json* scores = JsonFields::Find(j, "scores", nlohmann::json::value_t::array)) {
        for (const nlohmann::json& row : *scores) {
            // One bad row rejects the whole page, so a partial list is never delivered.
            if (!row.is_object())
                throw std::runtime_error("a row of 'scores' is not an object");
            Score s;
            s.display_name = ReadString(row, "display_name");
            s.userpic_url = ReadString(row, "userpic_url");
            s.display_score = ReadInt(row, "display_score");
            s.display_rank = ReadString(row, "display_rank");
            r.scores.push_back(std::move(s));
        }
    }
    return r;
}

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
