// The reply formats the game client reads, checked over HTTPS against the running server.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace rv::server {
namespace {

class ServerEndpoints : public ServerFixture {};

// Keys in the order the client's records list them.
void ExpectKeys(const nlohmann::ordered_json& body, const std::vector<std::string>& keys) {
    // A failed ASSERT here leaves just this helper; the calling test goes on with its next line.
    ASSERT_TRUE(body.is_object()) << body.dump();
    std::vector<std::string> actual;
    // Order matters in the comparison, so callers parse the raw reply as ordered_json. The plain
    // json type sorts its keys and would lose the order the server sent.
    for (auto it = body.begin(); it != body.end(); ++it)
        actual.push_back(it.key());
    EXPECT_EQ(actual, keys) << body.dump();
}

TEST_F(ServerEndpoints, LoginReturnsTokenNamePictureAndGlobalStanding) {
    const std::string device = NewDevice();
    const nlohmann::json first = Login(device);
    // A separate login whose raw text is kept, because the key order has to be checked on the
    // reply as sent. It uses another device, so it does not touch the first player's tokens.
    const HttpReply raw = PostRaw("/login", nlohmann::json{{"token", NewDevice()}, {"language", "en"}}.dump(),
                                  "application/json");
    ExpectKeys(nlohmann::ordered_json::parse(raw.raw),
               {"access_token", "userpic_url", "display_name", "display_rank", "display_score"});
    EXPECT_GE(first["access_token"].get<std::string>().size(), 64u);
    EXPECT_FALSE(first["display_name"].get<std::string>().empty());
    EXPECT_TRUE(first["display_rank"].is_number_integer());
    // Rank 0 and score 0 stand for a player without a Global time. The rank is a number here,
    // while the score and page replies send it as text.
    EXPECT_EQ(first["display_rank"], 0);
    EXPECT_EQ(first["display_score"], 0);
    // rfind with position 0 can match only at the start, so a result of 0 means the URL begins
    // with this origin.
    EXPECT_EQ(
        first["userpic_url"].get<std::string>().rfind("https://127.0.0.1:" + std::to_string(Port()) + "/", 0),
        0u);

    // The same device is the same player with a fresh token; the Global time shows up at the next login.
    ASSERT_EQ(SubmitTime(first["access_token"], "Global", 6123), 200);
    const nlohmann::json second = Login(device);
    EXPECT_NE(second["access_token"], first["access_token"]);
    EXPECT_EQ(second["display_name"], first["display_name"]);
    // Rank 1 because this is the one player with a Global time; the other device has logged in but
    // submitted nothing.
    EXPECT_EQ(second["display_rank"], 1);
    EXPECT_EQ(second["display_score"], 6123);
    // Another device is another player.
    EXPECT_NE(Login(NewDevice())["display_name"], first["display_name"]);
}

// Checks the same four fields before and after a submission. A player without scores gets 200 with
// rank "0" and score 0, not an error or missing keys.
TEST_F(ServerEndpoints, ScoresReturnsRanksAsTextAndScoresAsNumbers) {
    const std::string token = LoginToken();
    HttpReply empty = Scores(token, "Stage1");
    ASSERT_EQ(empty.status, 200);
    ExpectKeys(nlohmann::ordered_json::parse(empty.raw),
               {"time_rank", "time_score", "survive_rank", "survive_score"});
    EXPECT_EQ(empty.body["time_rank"], "0");
    EXPECT_EQ(empty.body["time_score"], 0);
    EXPECT_EQ(empty.body["survive_rank"], "0");
    EXPECT_EQ(empty.body["survive_score"], 0);

    ASSERT_EQ(SubmitAll(token, "Stage1", 6123, 500), 200);
    const HttpReply filled = Scores(token, "Stage1");
    EXPECT_EQ(filled.body["time_rank"], "1");
    EXPECT_EQ(filled.body["time_score"], 6123);
    EXPECT_EQ(filled.body["survive_rank"], "1");
    EXPECT_EQ(filled.body["survive_score"], 500);
    EXPECT_EQ(filled.contentType, "application/json");
}

TEST_F(ServerEndpoints, SubmitReplyNamesEachKindThatImproved) {
    const std::string token = LoginToken();
    struct Case {
        const char* name;
        int time, survive;
        bool timeImproved, surviveImproved;
    };
    // The cases build on each other, so their order matters. The bests go from 5000/500 to
    // 4000/500, then 4000/900. The last case repeats both bests, and a tie does not count as an
    // improvement.
    const Case cases[] = {
        {"first scores", 5000, 500, true, true},
        {"better time, lower score", 4000, 400, true, false},
        {"worse time, higher score", 4500, 900, false, true},
        {"neither", 4000, 900, false, false},
    };
    for (const Case& c : cases) {
        // The same text goes into the signature and the form fields, so the two cannot differ.
        const std::string t = std::to_string(c.time), s = std::to_string(c.survive);
        const HttpReply reply = PostForm({{"access_token", token},
                                          {"leaderboard_id", "Stage7"},
                                          {"signature", SignAll(token, "Stage7", t, s)},
                                          {"time_score", t},
                                          {"survive_score", s}});
        ASSERT_EQ(reply.status, 200) << c.name;
        ExpectKeys(nlohmann::ordered_json::parse(reply.raw), {"status", "time_improved", "survive_improved"});
        EXPECT_EQ(reply.body["time_improved"], c.timeImproved) << c.name;
        EXPECT_EQ(reply.body["survive_improved"], c.surviveImproved) << c.name;
    }
    // With one kind submitted, the reply leaves out the other kind's key instead of sending false.
    // 950 beats the 900 stored by the third case.
    const HttpReply single = PostForm({{"access_token", token},
                                       {"leaderboard_id", "Stage7"},
                                       {"signature", SignSurvive(token, "Stage7", "950")},
                                       {"survive_score", "950"}});
    ExpectKeys(nlohmann::ordered_json::parse(single.raw), {"status", "survive_improved"});
    EXPECT_EQ(single.body["survive_improved"], true);
}

TEST_F(ServerEndpoints, LeaderboardPageHasCursorAndRows) {
    const std::string token = LoginToken();
    ASSERT_EQ(SubmitSurvive(token, "Stage3", 1800), 200);
    const HttpReply page = Page(token, "Stage3", "survive", 25);
    ASSERT_EQ(page.status, 200);
    // Parsed a second time to keep the key order, which page.body does not show.
    const auto ordered = nlohmann::ordered_json::parse(page.raw);
    ExpectKeys(ordered, {"query_point", "scores"});
    EXPECT_FALSE(page.body["query_point"].get<std::string>().empty());
    ASSERT_EQ(page.body["scores"].size(), 1u);
    const auto& row = page.body["scores"][0];
    ExpectKeys(ordered["scores"][0], {"display_name", "userpic_url", "display_score", "display_rank"});
    EXPECT_EQ(row["display_score"], 1800);
    EXPECT_EQ(row["display_rank"], "1");
    // Time and survive boards are separate.
    EXPECT_TRUE(Page(token, "Stage3", "time", 25).body["scores"].empty());
}

// Checks one fixed picture, a picture number that does not exist, and then the URLs that logins
// really hand out.
TEST_F(ServerEndpoints, ProbeAndPicturesAreJpegs) {
    const HttpReply probe = Get("/media/avatar/01.jpg", {});
    ASSERT_EQ(probe.status, 200);
    EXPECT_EQ(probe.contentType, "image/jpeg");
    ASSERT_GT(probe.raw.size(), 100u);
    // FF D8 are the two bytes that open a JPEG file, so the content is checked and not just the
    // declared type.
    EXPECT_EQ(static_cast<unsigned char>(probe.raw[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(probe.raw[1]), 0xD8);
    EXPECT_EQ(Get("/media/avatar/99.jpg", {}).status, 404);

    // Every picture URL handed out can be fetched from this server with normal certificate checks.
    for (int i = 0; i < 10; ++i) {
        // Each round logs in a new device and so creates a new player with a picture URL of its
        // own reply.
        const std::string url = Login(NewDevice())["userpic_url"];
        const std::string origin = "https://127.0.0.1:" + std::to_string(Port());
        ASSERT_EQ(url.rfind(origin, 0), 0u) << url;
        // Cutting off the origin leaves the path, which is what Get expects. The check above must
        // hold first, or the cut would fall in the wrong place.
        const HttpReply picture = Get(url.substr(origin.size()), {});
        EXPECT_EQ(picture.status, 200) << url;
        EXPECT_EQ(picture.contentType, "image/jpeg");
    }
}

TEST_F(ServerEndpoints, PublicUrlSettingNamesThePictureOrigin) {
    // The trailing slash is deliberate input: the expected URL has a single slash before "media",
    // so the server must not double it.
    settings.publicUrl = "https://scores.example.org/";
    // The changed setting takes effect through a restart, since the running server was started
    // with the old one.
    RestartServer();
    const std::string url = Login(NewDevice())["userpic_url"];
    EXPECT_EQ(url.rfind("https://scores.example.org/media/avatar/", 0), 0u) << url;
}

TEST_F(ServerEndpoints, CertificateIsCheckedByTheClient) {
    // A client that trusts nothing but the system store must refuse the test certificate.
    httplib::SSLClient stranger("127.0.0.1", Port());
    stranger.set_ca_cert_path("/nonexistent-ca.pem");
    stranger.enable_server_certificate_verification(true);
    // The result converts to false when no response arrived at all. A reply with an error status
    // would still count as true and fail this check.
    EXPECT_FALSE(stranger.Get("/media/avatar/01.jpg"));
}

TEST_F(ServerEndpoints, DataOutlivesARestart) {
    const std::string device = NewDevice();
    const std::string token = Login(device)["access_token"];
    // Stored before the restart, so that the score read afterwards must come from the database
    // file and not from the old server's memory.
    ASSERT_EQ(SubmitTime(token, "Stage2", 4000), 200);
    RestartServer();
    // The old token still works and the score is still there.
    EXPECT_EQ(Scores(token, "Stage2").body["time_score"], 4000);
    EXPECT_EQ(Login(device)["display_score"], 0);  // Global is untouched
}

}  // namespace
}  // namespace rv::server
