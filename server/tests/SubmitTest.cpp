// Each of the three submit forms is accepted with the client's signature and refused with any other.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace rv::server {
namespace {

class ServerSubmit : public ServerFixture {};

TEST_F(ServerSubmit, EachFormIsAcceptedAndStored) {
    const std::string token = LoginToken();
    EXPECT_EQ(SubmitTime(token, "Stage4", 7012), 200);
    EXPECT_EQ(SubmitSurvive(token, "Stage5", 900), 200);
    EXPECT_EQ(SubmitAll(token, "Stage2-1", 6123, 500), 200);
    EXPECT_EQ(Scores(token, "Stage4").body["time_score"], 7012);
    EXPECT_EQ(Scores(token, "Stage4").body["survive_score"], 0);
    EXPECT_EQ(Scores(token, "Stage5").body["survive_score"], 900);
    EXPECT_EQ(Scores(token, "Stage5").body["time_score"], 0);
    EXPECT_EQ(Scores(token, "Stage2-1").body["time_score"], 6123);
    EXPECT_EQ(Scores(token, "Stage2-1").body["survive_score"], 500);
}

TEST_F(ServerSubmit, EveryBoardAcceptsScores) {
    const std::string token = LoginToken();
    for (const char* board :
         {"Stage1",   "Stage2",   "Stage2-1",  "Stage3",  "Stage3-1",  "Stage4",   "Stage4-1",
          "Stage5",   "Stage5-1", "Stage6",    "Stage7",  "Stage8",    "Stage8-1", "Stage9",
          "Stage9-1", "Stage10",  "Stage10-1", "Stage11", "Stage11-1", "Stage12",  "Global"}) {
        EXPECT_EQ(SubmitAll(token, board, 1000, 10), 200) << board;
        EXPECT_EQ(Scores(token, board).body["time_score"], 1000) << board;
    }
}

TEST_F(ServerSubmit, WrongSignaturesAreRefusedAndChangeNothing) {
    const std::string token = LoginToken();
    const std::string other = LoginToken();
    const std::string board = "Stage6";
    struct Case {
        const char* name;
        Fields fields;
    };
    const std::vector<Case> cases = {
        {"time form signed as survive",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignSurvive(token, board, "5000")},
          {"time_score", "5000"}}},
        {"survive form signed as time",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignTime(token, board, "50")},
          {"survive_score", "50"}}},
        {"both scores signed for time only",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignTime(token, board, "5000")},
          {"time_score", "5000"},
          {"survive_score", "50"}}},
        {"all form with scores swapped in the hash",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignAll(token, board, "50", "5000")},
          {"time_score", "5000"},
          {"survive_score", "50"}}},
        {"signed for another score",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignTime(token, board, "5001")},
          {"time_score", "5000"}}},
        {"signed for another board",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignTime(token, "Stage7", "5000")},
          {"time_score", "5000"}}},
        {"signed with another player's token",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature", SignTime(other, board, "5000")},
          {"time_score", "5000"}}},
        {"upper-case hex",
         {{"access_token", token},
          {"leaderboard_id", board},
          {"signature",
           [&] {
               std::string s = SignTime(token, board, "5000");
               for (char& c : s)
                   c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
               return s;
           }()},
          {"time_score", "5000"}}},
        {"empty signature",
         {{"access_token", token}, {"leaderboard_id", board}, {"signature", ""}, {"time_score", "5000"}}},
        {"no signature", {{"access_token", token}, {"leaderboard_id", board}, {"time_score", "5000"}}},
    };
    const std::string before = DumpDatabase();
    for (const auto& c : cases)
        EXPECT_EQ(PostForm(c.fields).status, 403) << c.name;
    EXPECT_EQ(DumpDatabase(), before);
}

TEST_F(ServerSubmit, QueryStringCannotStandInForTheSignedForm) {
    const std::string token = LoginToken();
    const std::string t = "5000";
    // A correctly signed body wins; a score slipped into the URL is ignored.
    const std::string path = "/scores?time_score=100";
    const std::string body = "access_token=" + token +
                             "&leaderboard_id=Stage1&signature=" + SignTime(token, "Stage1", t) +
                             "&time_score=" + t;
    EXPECT_EQ(PostRaw(path, body, "application/x-www-form-urlencoded").status, 200);
    EXPECT_EQ(Scores(token, "Stage1").body["time_score"], 5000);
}

}  // namespace
}  // namespace rv::server
