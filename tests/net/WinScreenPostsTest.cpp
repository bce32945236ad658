// The two posts of a finished run reach the level's board and "Global" on the real server.
#include <gtest/gtest.h>

#include <optional>

#include "net/NetFixture.h"
#include "net/ScoreRequest.h"
#include "net/WinScreenPosts.h"
#include "platform/core/Log.h"

namespace rv::test {
namespace {

using platform::Log;

class WinScreenPostsTest : public NetTest {
protected:
    // A failed read gives a default Response, so it is the non-zero expectations that prove a
    // score arrived.
    ScoreRequest::Response Scores(const std::string& board) {
        std::optional<std::optional<ScoreRequest::Response>> done;
        ScoreRequest().GetScore(board, [&](auto r) { done = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
        return done.value_or(std::nullopt).value_or(ScoreRequest::Response{});
    }
    // The count runs over the whole test, not since the last call: two lines per run make 2 after
    // the first and 4 after the second.
    void WaitForLines(size_t n) {
        EXPECT_TRUE(PumpUntil([&] { return Log::Instance().Count("SubmitScore to ") == n; }));
    }
};

TEST_F(WinScreenPostsTest, AStoryTimeAndASurviveScoreGoToTheLevelAndGlobal) {
    ASSERT_TRUE(Login());
    WinScreenPosts::Post("Stage4", PlayMode::Story, 61.237f, 999);
    WaitForLines(2);
    EXPECT_TRUE(Log::Instance().Contains("SubmitScore to Stage4 completed: True"));
    EXPECT_TRUE(Log::Instance().Contains("SubmitScore to Global leaderboard completed: True"));
    // 61.237 s becomes 6123 whole hundredths, while the 999 survive points passed with this Story
    // run must not reach the board.
    EXPECT_EQ(Scores("Stage4").time_score, 6123);
    EXPECT_EQ(Scores("Stage4").survive_score, 0);
    EXPECT_EQ(Scores("Global").time_score, 6123);

    WinScreenPosts::Post("Stage5", PlayMode::Survive, 300.5f, 700);
    WaitForLines(4);
    EXPECT_EQ(Scores("Stage5").survive_score, 700);
    EXPECT_EQ(Scores("Stage5").time_score, 0);
    EXPECT_EQ(Scores("Global").survive_score, 700);
}

TEST_F(WinScreenPostsTest, OfflineBothPostsReportFalse) {
    WinScreenPosts::Post("Stage4", PlayMode::Story, 61.237f, 0);
    // No login has given the profile an access token, so both posts report at once; the lines are
    // there without a frame being run.
    EXPECT_EQ(Log::Instance().Count("SubmitScore to Stage4 completed: False"), 1u);
    EXPECT_EQ(Log::Instance().Count("SubmitScore to Global leaderboard completed: False"), 1u);
    EXPECT_EQ(Client().InFlight(), 0u);
}

}  // namespace
}  // namespace rv::test
