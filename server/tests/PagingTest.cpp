// Paging with query_point: each page resumes right after the last row sent, also while scores change,
// across equal scores, after a restart and after any amount of time.
#include <gtest/gtest.h>

#include <set>

#include "ServerFixture.h"

namespace rv::server {
namespace {

class ServerPaging : public ServerFixture {
protected:
    struct Entrant {
        std::string token;
        std::string name;
    };

    Entrant Enter(const std::string& board, int time) {
        const auto login = Login(NewDevice());
        Entrant e{login["access_token"], login["display_name"]};
        EXPECT_EQ(SubmitTime(e.token, board, time), 200);
        return e;
    }
};

TEST_F(ServerPaging, ResumesAfterLastRowWhileScoresArrive) {
    const std::string board = "Stage12";
    std::vector<Entrant> entrants;
    for (int i = 0; i < 60; ++i)
        entrants.push_back(Enter(board, 1000 + 10 * i));
    const std::string reader = entrants[0].token;

    const HttpReply first = Page(reader, board, "time", 25);
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(first.body["scores"].size(), 25u);
    EXPECT_EQ(first.body["scores"][0]["display_rank"], "1");
    EXPECT_EQ(first.body["scores"][24]["display_score"], 1240);

    // While the reader looks at page one: a new best, a new middling time, the last row of page one
    // improving, and an unseen player jumping above the cursor.
    const Entrant newBest = Enter(board, 500);
    const Entrant newMiddle = Enter(board, 1505);
    ASSERT_EQ(SubmitTime(entrants[24].token, board, 900), 200);
    ASSERT_EQ(SubmitTime(entrants[39].token, board, 1005), 200);

    std::vector<nlohmann::json> later;
    std::string cursor = first.body["query_point"];
    std::vector<std::size_t> pageSizes;
    for (;;) {
        const HttpReply next = Page(reader, board, "time", 25, cursor);
        ASSERT_EQ(next.status, 200);
        pageSizes.push_back(next.body["scores"].size());
        for (const auto& row : next.body["scores"])
            later.push_back(row);
        if (next.body["scores"].size() < 25) {
            // The end: the cursor stays put, so asking again is empty, not page one again.
            const HttpReply after =
                Page(reader, board, "time", 25, next.body["query_point"].get<std::string>());
            EXPECT_TRUE(after.body["scores"].empty());
            EXPECT_EQ(after.body["query_point"], next.body["query_point"]);
            break;
        }
        cursor = next.body["query_point"];
    }
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{25, 10}));

    std::set<std::string> seen;
    for (const auto& row : first.body["scores"])
        seen.insert(row["display_name"]);
    int previous = 1240;
    bool middleSeen = false;
    for (const auto& row : later) {
        EXPECT_TRUE(seen.insert(row["display_name"]).second) << "row sent twice: " << row.dump();
        EXPECT_GT(row["display_score"].get<int>(), previous) << "out of order or before the cursor";
        previous = row["display_score"];
        EXPECT_NE(row["display_name"], newBest.name);
        EXPECT_NE(row["display_name"], entrants[39].name);
        middleSeen = middleSeen || row["display_name"] == newMiddle.name;
    }
    EXPECT_TRUE(middleSeen);
    // Ranks on later pages are current: 25 from page one, plus the new best and the jumper, lie above.
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later[0]["display_score"], 1250);
    EXPECT_EQ(later[0]["display_rank"], "28");
}

TEST_F(ServerPaging, EqualScoresAcrossAPageBoundaryAreNeitherRepeatedNorSkipped) {
    std::set<std::string> names;
    std::string token;
    for (int i = 0; i < 30; ++i) {
        const auto login = Login(NewDevice());
        token = login["access_token"];
        names.insert(login["display_name"]);
        ASSERT_EQ(SubmitSurvive(token, "Stage2", 700), 200);
    }
    const HttpReply first = Page(token, "Stage2", "survive", 25);
    const HttpReply second =
        Page(token, "Stage2", "survive", 25, first.body["query_point"].get<std::string>());
    ASSERT_EQ(first.body["scores"].size(), 25u);
    ASSERT_EQ(second.body["scores"].size(), 5u);
    std::set<std::string> seen;
    for (const auto* page : {&first, &second}) {
        for (const auto& row : page->body["scores"]) {
            EXPECT_EQ(row["display_rank"], "1");
            EXPECT_TRUE(seen.insert(row["display_name"]).second);
        }
    }
    EXPECT_EQ(seen, names);
}

TEST_F(ServerPaging, PageSizeIsHonoured) {
    std::string token;
    for (int i = 0; i < 12; ++i)
        token = Enter("Stage7", 2000 + i).token;
    for (int size : {1, 5, 12, 100}) {
        EXPECT_EQ(Page(token, "Stage7", "time", size).body["scores"].size(), std::min<std::size_t>(size, 12))
            << size;
    }
    // Without a size the client's page of 25 applies.
    EXPECT_EQ(Get("/leaderboards", {{"access_token", token}, {"leaderboard_id", "Stage7"}, {"type", "time"}})
                  .body["scores"]
                  .size(),
              12u);
}

TEST_F(ServerPaging, CursorOutlivesRestartsAndTime) {
    std::string token;
    for (int i = 0; i < 30; ++i)
        token = Enter("Stage6", 3000 + i).token;
    const std::string cursor = Page(token, "Stage6", "time", 25).body["query_point"];
    RestartServer();
    now += 10LL * 365 * 24 * 3600;  // ten years on: tokens have expired, cursors have not
    EXPECT_EQ(Page(token, "Stage6", "time", 25, cursor).status, 401);
    const std::string fresh = LoginToken();
    const HttpReply rest = Page(fresh, "Stage6", "time", 25, cursor);
    ASSERT_EQ(rest.status, 200);
    ASSERT_EQ(rest.body["scores"].size(), 5u);
    EXPECT_EQ(rest.body["scores"][0]["display_score"], 3025);
}

TEST_F(ServerPaging, EmptyCursorStartsAtTheTop) {
    const std::string token = Enter("Stage5", 1234).token;
    const HttpReply page = Page(token, "Stage5", "time", 25, "");
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.body["scores"].size(), 1u);
    // An empty board answers an empty cursor that still starts at the top later.
    const HttpReply empty = Page(token, "Stage5-1", "time", 25);
    EXPECT_EQ(empty.body["query_point"], "");
    EXPECT_TRUE(empty.body["scores"].empty());
}

}  // namespace
}  // namespace rv::server
