#include "net/WinScreenPosts.h"

#include <functional>

#include "net/SubmitScoreRequest.h"
#include "platform/core/Log.h"

namespace rv {

namespace {
// The prefix is captured by value, since the string passed in is gone by the time an answer
// arrives.
std::function<void(bool)> LogAs(const std::string& prefix) {
    return [prefix](bool ok) { platform::Log::Info(prefix + (ok ? "True" : "False")); };
}
}  // namespace

void WinScreenPosts::Post(const std::string& leaderboardID, PlayMode mode, float timeSpent,
                          int32_t surviveMaxScore) {
    const auto level = LogAs("SubmitScore to " + leaderboardID + " completed: ");
    const auto global = LogAs("SubmitScore to Global leaderboard completed: ");
    SubmitScoreRequest request;
    if (mode == PlayMode::Story) {
        const int32_t time = SubmitScoreRequest::TimeScoreOf(timeSpent);
        request.PostTimeScore(leaderboardID, time, level);
        request.PostTimeScore(GLOBAL_LEADERBOARD_ID, time, global);
    } else if (surviveMaxScore <= 0) {
        // The server refuses a score of 0; a run that scored nothing has nothing to post.
        platform::Log::Info("SubmitScore skipped: a Survive score of 0 is not posted");
    } else {
        request.PostSurviveScore(leaderboardID, surviveMaxScore, level);
        request.PostSurviveScore(GLOBAL_LEADERBOARD_ID, surviveMaxScore, global);
    }
}

}  // namespace rv
