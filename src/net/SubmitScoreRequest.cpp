/*
 * Builds and sends three kinds of score form. Each public method turns its numbers into text once
 * and hands Post a builder; Post fetches the access token, lets the builder sign with it, puts the
 * token in front and sends the form. The signature is made from the same text the form carries, so
 * a change to one must reach the other.
 */
#include "net/SubmitScoreRequest.h"

#include <cmath>

#include "platform/core/Log.h"

namespace rv {

using platform::HttpFields;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Log;

int32_t SubmitScoreRequest::TimeScoreOf(float seconds) {
    // Exact for every time the server accepts (up to an hour); a float holds no finer.
    return static_cast<int32_t>(std::floor(static_cast<double>(seconds) * 100.0 + 0.05));
}

void SubmitScoreRequest::PostTimeScore(const std::string& leaderboardId, int32_t timeScore,
                                       std::function<void(bool)> onComplete) {
    const std::string time = std::to_string(timeScore);
    // Capturing by reference works because Post calls the builder before it returns; a builder
    // kept for later would need copies.
    Post(
        [&](const std::string& token) -> HttpFields {
            return {{"leaderboard_id", leaderboardId},
                    {"signature", MD5(leaderboardId + MD5(token + time))},
                    {"time_score", time}};
        },
        std::move(onComplete));
}

void SubmitScoreRequest::PostSurviveScore(const std::string& leaderboardId, int32_t surviveScore,
                                          std::function<void(bool)> onComplete) {
    const std::string survive = std::to_string(surviveScore);
    Post(
        [&](const std::string& token) -> HttpFields {
            // The token and the leaderboard change places compared with the time form, so the two
            // signatures are not interchangeable.
            return {{"leaderboard_id", leaderboardId},
                    {"signature", MD5(token + MD5(leaderboardId + survive))},
                    {"survive_score", survive}};
        },
        std::move(onComplete));
}

void SubmitScoreRequest::PostAllScores(const std::string& leaderboardId, int32_t timeScore,
                                       int32_t surviveScore, std::function<void(bool)> onComplete) {
    const std::string time = std::to_string(timeScore);
    const std::string survive = std::to_string(surviveScore);
    Post(
        [&](const std::string& token) -> HttpFields {
            // Both scores enter the signature, survive in front of the inner hash and time behind
            // it.
            return {{"leaderboard_id", leaderboardId},
                    {"signature", MD5(survive + MD5(leaderboardId + token) + time)},
                    {"time_score", time},
                    {"survive_score", survive}};
        },
        std::move(onComplete));
}

void SubmitScoreRequest::Post(const FormBuilder& buildForm, std::function<void(bool)> onComplete) {
    // On a missing token onComplete(false) has been called already.
    const std::optional<std::string> token = AccessTokenOr(onComplete, false);
    if (!token)
        return;
    HttpFields form{{"access_token", *token}};
    for (auto& field : buildForm(*token))
        form.push_back(std::move(field));
    HttpRequest http = HttpRequest::PostForm(BaseURL() + PATH, form);
    http.timeoutSeconds = TIMEOUT_SECONDS;
    // The body is logged but not parsed; Ok alone decides the result.
    Client().Send(std::move(http), [onComplete](const HttpResponse& r) {
        if (r.Ok()) {
            Log::Info("PostScore response: " + r.body);
        } else {
            Log::Error("PostScore error: " + ErrorText(r));
        }
        if (onComplete)
            onComplete(r.Ok());
    });
}

}  // namespace rv
