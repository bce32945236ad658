// Own scores, the three submit forms, leaderboard paging, the connectivity probe and picture
// downloads against the real server; time-outs and answers it never gives against a plain peer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "http/RawHttpPeer.h"
#include "net/BaseRequest.h"
#include "net/LeaderboardRequest.h"
#include "net/NetFixture.h"
#include "net/ScoreRequest.h"
#include "net/SubmitScoreRequest.h"
#include "platform/core/Log.h"
#include "platform/device/NetworkReachability.h"
#include "profile/PlayerData.h"

namespace rv::test {
namespace {

using platform::Log;

// Turns the callback requests into plain calls: each helper starts one request, runs frames until
// the callback has fired and hands back the result. A wait that runs out fails the test and yields
// false or nothing.
class ScoresTest : public NetTest {
protected:
    bool Submit(const std::function<void(SubmitScoreRequest&, std::function<void(bool)>)>& send) {
        std::optional<bool> done;
        SubmitScoreRequest request;
        send(request, [&](bool ok) { done = ok; });
        EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
        return done.value_or(false);
    }
    // Two optionals are nested: the outer one is set once the callback has fired, the inner one
    // only when the answer could be read. A failed read and a missing callback both come back
    // empty, but the missing callback also fails the test.
    std::optional<ScoreRequest::Response> Scores(const std::string& board) {
        std::optional<std::optional<ScoreRequest::Response>> done;
        ScoreRequest().GetScore(board, [&](std::optional<ScoreRequest::Response> r) { done = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
        return done.value_or(std::nullopt);
    }
    // The caller owns the request because it keeps the cursor: passing the same object again asks
    // for the next page, while a new object starts at the top.
    std::optional<LeaderboardRequest::Response> Page(LeaderboardRequest& request, PlayMode mode,
                                                     const std::string& board) {
        std::optional<std::optional<LeaderboardRequest::Response>> done;
        request.GetLeaderboard(mode, board, [&](auto r) { done = std::move(r); });
        EXPECT_TRUE(PumpUntil([&] { return done.has_value(); }));
        return done.value_or(std::nullopt);
    }
};

// Each form has a board of its own, so the score a form does not send must read back as 0 there,
// with rank 0.
TEST_F(ScoresTest, EachSubmitFormIsAcceptedAndReadBackAsOwnScores) {
    ASSERT_TRUE(Login());
    struct Case {
        const char* board;
        std::function<void(SubmitScoreRequest&, std::function<void(bool)>)> send;
        int32_t time;
        int32_t survive;
    };
    const std::vector<Case> cases = {
        {"Stage1", [](auto& r, auto done) { r.PostTimeScore("Stage1", 7012, done); }, 7012, 0},
        {"Stage2", [](auto& r, auto done) { r.PostSurviveScore("Stage2", 500, done); }, 0, 500},
        {"Stage2-1", [](auto& r, auto done) { r.PostAllScores("Stage2-1", 6123, 900, done); }, 6123, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        // The server refuses a wrong signature, so acceptance proves the client signs right.
        EXPECT_TRUE(Submit(c.send));
        const auto scores = Scores(c.board);
        ASSERT_TRUE(scores.has_value());
        EXPECT_EQ(scores->time_score, c.time);
        EXPECT_EQ(scores->survive_score, c.survive);
        EXPECT_EQ(scores->time_rank, c.time ? "1" : "0");
        EXPECT_EQ(scores->survive_rank, c.survive ? "1" : "0");
        EXPECT_TRUE(Log::Instance().Contains("GetScore leaderboard_id: " + std::string(c.board)));
    }
    EXPECT_EQ(Log::Instance().Count("PostScore response: "), 3u);
    EXPECT_TRUE(Log::Instance().Contains("GetScore response.display_score: 7012"));
    EXPECT_TRUE(Log::Instance().Contains("GetScore response.survive_score: 900"));
    EXPECT_TRUE(Log::Instance().Contains("GetScore response.display_rank: 1"));

    // Refusals are failures: a time below the server's range, an unknown board.
    EXPECT_FALSE(Submit([](auto& r, auto done) { r.PostTimeScore("Stage1", 50, done); }));
    EXPECT_TRUE(Log::Instance().Contains("PostScore error: HTTP status 400"));
    EXPECT_FALSE(Scores("NoSuchStage").has_value());
    EXPECT_TRUE(Log::Instance().Contains("GetScore error: HTTP status 404"));
    // The server's reason reaches the log, not only the status.
    EXPECT_TRUE(Log::Instance().Contains("PostScore error: HTTP status 400: time_score out of range"));
    EXPECT_TRUE(Log::Instance().Contains("GetScore error: HTTP status 404: unknown leaderboard"));

    const std::string access = *PlayerData::Instance().AccessToken();
    for (const std::string& line : Log::Instance().Lines())
        EXPECT_EQ(line.find(access), std::string::npos) << line;
}

// Hundredths rounded down, but a time already in hundredths keeps its value though its float
// lies a hair below it.
TEST(SubmitScoreTimes, AreWholeHundredthsRoundedDown) {
    // 1.15f is stored as about 1.14999998, so cutting off its exact hundredfold would give 114
    // instead of 115. 61.237f really lies between two hundredths and must drop to 6123, as 0.999f
    // drops to 99.
    const std::pair<float, int32_t> cases[] = {
        {61.23f, 6123}, {1.15f, 115},    {0.29f, 29},  {3600.0f, 360000},
        {1.0f, 100},    {61.237f, 6123}, {0.999f, 99}, {0.0f, 0},
    };
    for (const auto& [seconds, score] : cases)
        EXPECT_EQ(SubmitScoreRequest::TimeScoreOf(seconds), score) << seconds;
}

TEST_F(ScoresTest, PagesFollowTheCursorPastTwentyFiveRows) {
    // Thirty other players, each with a time and a survive score on Stage3.
    constexpr int PLAYERS = 30;
    for (int i = 0; i < PLAYERS; ++i) {
        std::optional<std::string> access;
        // These logins are sent by hand because the game's login uses the device's single token;
        // the MD5 of player 0 to player 29 gives the server thirty different ones.
        Client().Send(platform::HttpRequest::PostJson(
                          server.BaseUrl() + "/login",
                          nlohmann::ordered_json{{"token", BaseRequest::MD5("player " + std::to_string(i))},
                                                 {"language", "en"}}),
                      [&](const platform::HttpResponse& r) {
                          access = nlohmann::json::parse(r.body).value("access_token", "");
                      });
        ASSERT_TRUE(PumpUntil([&] { return access.has_value(); }));
        // Submitting takes the access token from the profile, so the profile has to become player
        // i before the score is sent.
        PlayerData::Instance().Load("other " + std::to_string(i), "Other", *access);
        // Times run 1000, 1010 up to 1290 and survive scores 10 up to 39, so player 0 leads the
        // times and player 29 the survive scores.
        ASSERT_TRUE(
            Submit([i](auto& r, auto done) { r.PostAllScores("Stage3", 1000 + 10 * i, 10 + i, done); }));
    }
    // The device's own player logs in last and replaces player 29 in the profile. It has no score
    // on Stage3, so the board stays at thirty rows.
    ASSERT_TRUE(Login());

    LeaderboardRequest times;
    EXPECT_FALSE(times.QueryPoint().has_value());
    const auto first = Page(times, PlayMode::Story, "Stage3");
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->scores.size(), size_t(LeaderboardRequest::SCORES_PER_PAGE));
    for (int i = 0; i < LeaderboardRequest::SCORES_PER_PAGE; ++i) {
        // The lowest time ranks first: row 0 is 1000 with rank 1, row 24 is 1240 with rank 25.
        EXPECT_EQ(first->scores[i].display_rank, std::to_string(i + 1));
        EXPECT_EQ(first->scores[i].display_score, 1000 + 10 * i);
        EXPECT_FALSE(first->scores[i].display_name.empty());
        EXPECT_EQ(first->scores[i].userpic_url.rfind("https://127.0.0.1:", 0), 0u);
    }
    ASSERT_TRUE(times.QueryPoint().has_value());
    EXPECT_EQ(*times.QueryPoint(), first->query_point);

    // The same object sends the stored cursor, so this page holds the remaining 30 - 25 = 5 rows,
    // ranks 26 to 30.
    const auto second = Page(times, PlayMode::Story, "Stage3");
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(second->scores.size(), 5u);
    EXPECT_EQ(second->scores.front().display_rank, "26");
    EXPECT_EQ(second->scores.back().display_score, 1000 + 10 * (PLAYERS - 1));
    EXPECT_TRUE(Log::Instance().Contains("GetLeaderboard response.scores count: 5"));
    EXPECT_TRUE(Log::Instance().Contains("GetLeaderboard response.query_point: " + second->query_point));

    // Survive mode asks for the other ranking: the highest score first.
    LeaderboardRequest survive;
    const auto best = Page(survive, PlayMode::Survive, "Stage3");
    ASSERT_TRUE(best.has_value());
    ASSERT_FALSE(best->scores.empty());
    // The best survive score is 10 + 30 - 1 = 39, from player 29.
    EXPECT_EQ(best->scores.front().display_score, 10 + PLAYERS - 1);

    // A failed page leaves the cursor where it was.
    const std::optional<std::string> cursor = times.QueryPoint();
    server.Stop();
    EXPECT_FALSE(Page(times, PlayMode::Story, "Stage3").has_value());
    // The cursor was copied before the server stopped, so equality shows that the failed call
    // neither advanced nor cleared it.
    EXPECT_EQ(times.QueryPoint(), cursor);
    EXPECT_TRUE(Log::Instance().Contains("GetLeaderboard error: "));
}

TEST_F(ScoresTest, WithoutAnAccessTokenEachRequestReportsOnceAndSendsNothing) {
    // No login: the profile has no access token.
    std::vector<std::string> reports;
    ScoreRequest().GetScore("Stage1", [&](auto r) { reports.push_back(r ? "scores" : "none"); });
    LeaderboardRequest page;
    page.GetLeaderboard(PlayMode::Story, "Stage1", [&](auto r) { reports.push_back(r ? "page" : "none"); });
    SubmitScoreRequest submit;
    submit.PostTimeScore("Stage1", 6000, [&](bool ok) { reports.push_back(ok ? "true" : "false"); });
    submit.PostSurviveScore("Stage1", 60, [&](bool ok) { reports.push_back(ok ? "true" : "false"); });
    submit.PostAllScores("Stage1", 6000, 60, [&](bool ok) { reports.push_back(ok ? "true" : "false"); });
    // Checked before a frame runs: nothing may be queued, not even a request that would fail
    // later.
    EXPECT_EQ(Client().InFlight(), 0u);
    Frames(5);
    // The reports stand in call order. The five frames before this give a late second callback the
    // chance to show up as an extra entry.
    EXPECT_EQ(reports, (std::vector<std::string>{"none", "none", "false", "false", "false"}));
    EXPECT_FALSE(page.QueryPoint().has_value());
    // The engine goes first, so its client can send nothing more by the time the server's output
    // is read.
    engine.reset();
    EXPECT_EQ(server.Stop().find(" 127.0.0.1 "), std::string::npos) << "a request reached the server";
}

TEST_F(ScoresTest, RequestsWithoutATimeOutOfTheirOwnTakeTheSetting) {
    RawHttpPeer peer;
    peer.NeverAnswer();
    PointAt(peer.Url(""));
    E().GetSettings().Set(platform::HttpClient::TIMEOUT_SETTING, 1);
    // The peer checks no token, but without one in the profile the requests would report failure
    // without sending anything.
    PlayerData::Instance().Load("device", "Name", "access");
    EXPECT_FALSE(Scores("Stage1").has_value());
    EXPECT_TRUE(Log::Instance().Contains("GetScore error: timed out after 1 s"));
    LeaderboardRequest page;
    EXPECT_FALSE(Page(page, PlayMode::Story, "Stage1").has_value());
    EXPECT_TRUE(Log::Instance().Contains("GetLeaderboard error: timed out after 1 s"));
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/scores?access_token=access&leaderboard_id=Stage1");
    EXPECT_EQ(requests[1].target,
              "/leaderboards?access_token=access&leaderboard_id=Stage1&size=25&type=time");
}

TEST_F(ScoresTest, AnswersThatCannotBeReadAreFailures) {
    RawHttpPeer peer;
    PointAt(peer.Url(""));
    PlayerData::Instance().Load("device", "Name", "access");
    // An array instead of an object, text instead of a number, and a number over 2147483647, the
    // int32_t maximum, which must fail rather than wrap.
    for (const char* body : {"[1,2]", R"({"time_score":"7012"})", R"({"survive_score":3000000000})"}) {
        peer.Answer({200, "application/json", body});
        EXPECT_FALSE(Scores("Stage1").has_value()) << body;
    }
    // The page itself, a row, the list of rows and the cursor each have the wrong JSON type once.
    for (const char* body : {"[1]", R"({"scores":[3]})", R"({"scores":{}})", R"({"query_point":5})"}) {
        peer.Answer({200, "application/json", body});
        LeaderboardRequest page;
        EXPECT_FALSE(Page(page, PlayMode::Story, "Stage1").has_value()) << body;
    }
    EXPECT_EQ(Log::Instance().Count("GetScore error: "), 3u);
    EXPECT_EQ(Log::Instance().Count("GetLeaderboard error: "), 4u);

    // An unknown key is ignored, and absent ones are no failure, unlike those with a wrong type.
    peer.Answer({200, "application/json", R"({"extra":1})"});
    const auto empty = Scores("Stage1");
    ASSERT_TRUE(empty.has_value()) << "missing keys read as empty or 0";
    EXPECT_EQ(empty->time_score, 0);
    EXPECT_EQ(empty->time_rank, "");
}

TEST_F(ScoresTest, TheProbeAndPictureDownloads) {
    std::vector<bool> probes;
    auto record = [&](bool ok) { probes.push_back(ok); };
    EXPECT_TRUE(BaseRequest::CheckInternetConnection(record).has_value());
    ASSERT_TRUE(PumpUntil([&] { return probes.size() == 1; }));
    EXPECT_TRUE(probes[0]);

    auto aborted = BaseRequest::CheckInternetConnection(record);
    ASSERT_TRUE(aborted.has_value());
    // An aborted probe still reports, as false, so a caller waiting on the callback is not left
    // hanging.
    aborted->Abort();
    ASSERT_TRUE(PumpUntil([&] { return probes.size() == 2; }));
    EXPECT_FALSE(probes[1]);
    EXPECT_TRUE(Log::Instance().Contains("CheckInternetConnection: aborted"));

    platform::NetworkReachability::Of(E()).Simulate(
        platform::NetworkReachability::Reachability::notReachable);
    // Without a network there is no request to hand back, and the callback has run before the call
    // returns: the list has already grown with no frame in between.
    EXPECT_FALSE(BaseRequest::CheckInternetConnection(record).has_value());
    EXPECT_EQ(probes.size(), 3u);
    EXPECT_FALSE(probes[2]);
    EXPECT_EQ(Client().InFlight(), 0u);
    // Put back before the last probe, which must get as far as starting a request.
    platform::NetworkReachability::Of(E()).Simulate(
        platform::NetworkReachability::Reachability::viaLocalArea);

    std::vector<std::optional<platform::Picture>> pictures;
    auto keep = [&](std::optional<platform::Picture> p) { pictures.push_back(std::move(p)); };
    BaseRequest::LoadImage(server.BaseUrl() + "/media/avatar/02.jpg", keep);
    BaseRequest::LoadImage(server.BaseUrl() + "/media/avatar/99.jpg", keep);
    BaseRequest::LoadImage(server.BaseUrl() + "/scores", keep);
    ASSERT_TRUE(PumpUntil([&] { return pictures.size() == 3; }));
    // The three downloads may end in any order, so successes are counted instead of read by index.
    // A failed one still calls back, with an empty picture.
    size_t decoded = 0;
    for (const auto& p : pictures)
        decoded += p.has_value();
    EXPECT_EQ(decoded, 1u);

    server.Stop();
    // The network counts as reachable here and just the server is gone, so a request is started
    // and the failure comes through the callback.
    EXPECT_TRUE(BaseRequest::CheckInternetConnection(record).has_value());
    ASSERT_TRUE(PumpUntil([&] { return probes.size() == 4; }));
    EXPECT_FALSE(probes[3]);
}

TEST_F(ScoresTest, CertificatesAreCheckedAgainstTheConfiguredAuthority) {
    struct Case {
        const char* what;
        std::string url;
        std::string caFile;
        bool ok;
    };
    const std::string path = ":" + std::to_string(server.Port()) + "/media/avatar/01.jpg";
    // Each refused case differs from the first in one thing: the second in the CA file, the third
    // in the host name, though localhost is the same machine.
    const std::vector<Case> cases = {
        {"trusted", "https://127.0.0.1" + path, LeaderboardServer::CaFile(), true},
        {"system store only", "https://127.0.0.1" + path, "", false},
        {"another host name", "https://localhost" + path, LeaderboardServer::CaFile(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed while the client is running, so the setting has to count for the very next
        // request.
        E().GetSettings().Set(platform::HttpClient::CA_FILE_SETTING, c.caFile);
        std::optional<platform::HttpResponse> outcome;
        Client().Send(platform::HttpRequest::Get(c.url), [&](const auto& r) { outcome = r; });
        ASSERT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->Ok(), c.ok) << outcome->error;
    }
}

}  // namespace
}  // namespace rv::test

namespace rv::test {
namespace {

TEST(PlainHttp, OnlyALoopbackServerMayBeSpokenToInTheClear) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://scores.example.com", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.1.2.3/base", true},
        {"http://localhost:9000", true},
        {"http://[::1]:8080", true},
        {"http://scores.example.com", false},
        {"http://10.0.0.5:8080", false},
        {"http://127.0.0.1.example.com", false},
        {"http://localhost.example.com", false},
        {"http://127.0.0.1@evil.example.com", false},
        {"http://[::2]:8080", false},
        {"HTTP://Scores.Example.com", false},
        {"HTTP://LocalHost:9000", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BaseRequest::IsAllowedBaseURL(c.url), c.allowed) << c.url;
}

TEST_F(ScoresTest, APlainHttpServerElsewhereGetsNoRequestAndTheTokenStaysHome) {
    E().GetSettings().Set(BaseRequest::BASE_URL_SETTING, "http://scores.example.com");
    PlayerData::Instance().Load("device", "Name", "access");
    EXPECT_EQ(ScoreRequest().BaseURL(), "");
    EXPECT_TRUE(Log::Instance().Contains("names a plain http:// server that is not on this machine"));
    EXPECT_FALSE(Scores("Stage1").has_value());
}

}  // namespace
}  // namespace rv::test
