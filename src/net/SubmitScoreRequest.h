// Sends a Story time (hundredths of a second), a Survive score or both to one leaderboard,
// signed with the access token so the server can tell the client's own submissions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/BaseRequest.h"
#include "platform/net/HttpRequest.h"

namespace rv {

class SubmitScoreRequest : public BaseRequest {
public:
    static constexpr const char* PATH = "/scores";
    static constexpr double TIMEOUT_SECONDS = 5;

    // A Story time in whole hundredths, rounded down. The small margin keeps a time that came
    // from the server (hundredths / 100 in a float, often a hair below) at its own value, so a
    // re-upload never records a better time than was played.
    static int32_t TimeScoreOf(float seconds);

    // True when the server answered with success; false otherwise, and at once without an
    // access token (nothing is sent then).
    void PostTimeScore(const std::string& leaderboardId, int32_t timeScore,
                       std::function<void(bool)> onComplete);
    void PostSurviveScore(const std::string& leaderboardId, int32_t surviveScore,
                          std::function<void(bool)> onComplete);
    void PostAllScores(const std::string& leaderboardId, int32_t timeScore, int32_t surviveScore,
                       std::function<void(bool)> onComplete);

private:
    // The form minus the token, which is put first.
    using FormBuilder = std::function<platform::HttpFields(const std::string& accessToken)>;
    void Post(const FormBuilder& buildForm, std::function<void(bool)> onComplete);
};

}  // namespace rv
