// Best results per player, 1-based ranks, shared ranks for ties and earlier results first.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace rv::server {
namespace {

class ServerRanking : public ServerFixture {
protected:
    std::vector<std::pair<std::string, std::string>> Rows(const std::string& token, const std::string& board,
                                                          const std::string& type) {
        std::vector<std::pair<std::string, std::string>> rows;
        const HttpReply page = Page(token, board, type, 100);
        EXPECT_EQ(page.status, 200) << page.raw;
        for (const auto& row : page.body["scores"]) {
            rows.emplace_back(row["display_name"], row["display_rank"]);
        }
        return rows;
    }
};

TEST_F(ServerRanking, KeepsEachPlayersBestResult) {
    struct Case {
        const char* type;
        std::vector<int> submitted;
        int kept;
    };
    const std::vector<Case> cases = {
        {"time", {5000, 6000, 4500, 4500, 9000}, 4500},
        {"survive", {300, 200, 800, 800, 10}, 800},
    };
    for (const auto& c : cases) {
        const std::string token = LoginToken();
        for (int score : c.submitted) {
            ASSERT_EQ(std::string(c.type) == "time" ? SubmitTime(token, "Stage8", score)
                                                    : SubmitSurvive(token, "Stage8", score),
                      200);
        }
        const HttpReply own = Scores(token, "Stage8");
        EXPECT_EQ(own.body[std::string(c.type) + "_score"], c.kept) << c.type;
        const auto page = Page(token, "Stage8", c.type, 25).body["scores"];
        ASSERT_EQ(page.size(), 1u) << c.type << ": one row per player";
        EXPECT_EQ(page[0]["display_score"], c.kept);
    }
}

TEST_F(ServerRanking, AllFormKeepsEachKindsBestSeparately) {
    const std::string token = LoginToken();
    ASSERT_EQ(SubmitAll(token, "Stage9", 5000, 300), 200);
    ASSERT_EQ(SubmitAll(token, "Stage9", 6000, 900), 200);  // worse time, better score
    const HttpReply own = Scores(token, "Stage9");
    EXPECT_EQ(own.body["time_score"], 5000);
    EXPECT_EQ(own.body["survive_score"], 900);
}

TEST_F(ServerRanking, TiesShareARankAndEarlierResultListsFirst) {
    // Submission order: B, A, C, D, E. Times: B 3000, A 3000, C 2000, D 3000, E 4000.
    struct Player {
        std::string token;
        std::string name;
    };
    std::map<std::string, Player> players;
    for (const char* id : {"A", "B", "C", "D", "E"}) {
        const auto login = Login(NewDevice());
        players[id] = {login["access_token"], login["display_name"]};
    }
    for (const auto& [id, time] : std::vector<std::pair<std::string, int>>{
             {"B", 3000}, {"A", 3000}, {"C", 2000}, {"D", 3000}, {"E", 4000}}) {
        ASSERT_EQ(SubmitTime(players[id].token, "Stage10", time), 200);
    }
    // A later equal result does not move B ahead of its place (ties keep the first time reached).
    ASSERT_EQ(SubmitTime(players["B"].token, "Stage10", 3000), 200);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {players["C"].name, "1"}, {players["B"].name, "2"}, {players["A"].name, "2"},
        {players["D"].name, "2"}, {players["E"].name, "5"},
    };
    EXPECT_EQ(Rows(players["A"].token, "Stage10", "time"), expected);
    EXPECT_EQ(Scores(players["D"].token, "Stage10").body["time_rank"], "2");
    EXPECT_EQ(Scores(players["E"].token, "Stage10").body["time_rank"], "5");

    // Improving moves a player up; the row they left behind is gone.
    ASSERT_EQ(SubmitTime(players["E"].token, "Stage10", 1000), 200);
    EXPECT_EQ(Rows(players["A"].token, "Stage10", "time").front(),
              std::make_pair(players["E"].name, std::string("1")));
    EXPECT_EQ(Rows(players["A"].token, "Stage10", "time").size(), 5u);
    EXPECT_EQ(Scores(players["C"].token, "Stage10").body["time_rank"], "2");
}

TEST_F(ServerRanking, SurviveRanksHighestFirst) {
    std::vector<std::pair<std::string, std::string>> expected;
    std::vector<std::string> tokens;
    for (int score : {600, 2400, 1800}) {
        const auto login = Login(NewDevice());
        tokens.push_back(login["access_token"]);
        ASSERT_EQ(SubmitSurvive(tokens.back(), "Stage11", score), 200);
    }
    const auto page = Page(tokens[0], "Stage11", "survive", 25).body["scores"];
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0]["display_score"], 2400);
    EXPECT_EQ(page[1]["display_score"], 1800);
    EXPECT_EQ(page[2]["display_score"], 600);
    EXPECT_EQ(page[2]["display_rank"], "3");
    EXPECT_EQ(Scores(tokens[0], "Stage11").body["survive_rank"], "3");
}

TEST_F(ServerRanking, BoardsAreIndependent) {
    const std::string token = LoginToken();
    ASSERT_EQ(SubmitTime(token, "Stage1", 5000), 200);
    EXPECT_EQ(Scores(token, "Stage1-1").status, 404);
    EXPECT_EQ(Scores(token, "Stage12").body["time_score"], 0);
    EXPECT_EQ(Scores(token, "Global").body["time_score"], 0);
}

}  // namespace
}  // namespace rv::server
