// Every kind of bad request gets its status and leaves the stored data exactly as it was.
#include <gtest/gtest.h>

#include <functional>

#include "ServerFixture.h"

namespace rv::server {
namespace {

class ServerBadInput : public ServerFixture {
protected:
    // Gives the player a time of 5000 and a survive score of 500 on Stage1. A lower time is
    // better, so a wrongly accepted 4000 would change the stored data and show up in the dump.
    void SetUp() override {
        ServerFixture::SetUp();
        token = LoginToken();
        ASSERT_EQ(SubmitAll(token, "Stage1", 5000, 500), 200);
    }

    // One request and the status it must get. The request is a function so that it is sent inside
    // ExpectAll, between the two dumps, and not while the list is being built.
    struct Case {
        std::string name;
        int status;
        std::function<HttpReply()> send;
    };

    // Dumps the database, sends the cases in order, checks their replies and dumps again. A case
    // that stores something fails the last check even if its status was right, so only refused or
    // purely reading requests belong in the list.
    void ExpectAll(const std::vector<Case>& cases) {
        const std::string before = DumpDatabase();
        for (const auto& c : cases) {
            const HttpReply reply = c.send();
            // EXPECT rather than ASSERT, so one wrong status does not keep the later cases from
            // running.
            EXPECT_EQ(reply.status, c.status) << c.name << ": " << reply.raw;
            // Cases that expect success have no error object to check; refusals must carry a JSON
            // object with an "error" key.
            if (reply.status >= 400) {
                EXPECT_TRUE(reply.body.is_object() && reply.body.contains("error")) << c.name;
            }
        }
        EXPECT_EQ(DumpDatabase(), before);
    }

    // Takes the score as text so that malformed numbers can be sent too. The signature covers the
    // same text, which keeps a wrong signature from being the reason for a refusal.
    HttpReply Submit(const std::string& accessToken, const std::string& board, const std::string& time) {
        return PostForm({{"access_token", accessToken},
                         {"leaderboard_id", board},
                         {"signature", SignTime(accessToken, board, time)},
                         {"time_score", time}});
    }
    // The survive counterpart of Submit, with the player's own token and Stage1 fixed.
    HttpReply SubmitSurviveText(const std::string& survive) {
        return PostForm({{"access_token", token},
                         {"leaderboard_id", "Stage1"},
                         {"signature", SignSurvive(token, "Stage1", survive)},
                         {"survive_score", survive}});
    }
    // Starts from a valid page request, removes the dropped names, then applies the changes. A
    // change replaces the field of that name, or is appended if there is none: "size" overwrites
    // 25, while "query_point" becomes a fifth field.
    HttpReply PageQuery(const Fields& changes, const std::vector<std::string>& drop = {}) {
        Fields query = {
            {"access_token", token}, {"leaderboard_id", "Stage1"}, {"size", "25"}, {"type", "time"}};
        for (const auto& name : drop) {
            std::erase_if(query, [&](const auto& f) { return f.first == name; });
        }
        for (const auto& change : changes) {
            bool replaced = false;
            for (auto& f : query) {
                if (f.first == change.first) {
                    f.second = change.second;
                    replaced = true;
                }
            }
            if (!replaced)
                query.push_back(change);
        }
        return Get("/leaderboards", query);
    }

    std::string token;
};

// A board that does not exist gives 404, a request that names no board gives 400. Board names are
// case sensitive, so "stage1" is as unknown as "Stage13".
TEST_F(ServerBadInput, UnknownBoards) {
    ExpectAll({
        {"submit", 404, [&] { return Submit(token, "Stage13", "4000"); }},
        {"submit lower case", 404, [&] { return Submit(token, "stage1", "4000"); }},
        {"own scores", 404, [&] { return Scores(token, "Level1"); }},
        {"page", 404,
         [&] {
             return PageQuery({{"leaderboard_id", "Stage0"}});
         }},
        {"own scores without board", 400,
         [&] {
             return Get("/scores", {{"access_token", token}});
         }},
        {"page without board", 400, [&] { return PageQuery({}, {"leaderboard_id"}); }},
    });
}

TEST_F(ServerBadInput, MissingUnknownOrExpiredTokens) {
    // Made of 64 lower case hex digits like the output of RandomHex(32), so it is refused for
    // being unknown and not for its shape.
    const std::string unknown(64, 'a');
    ExpectAll({
        {"submit without token", 401,
         [&] {
             return PostForm({{"leaderboard_id", "Stage1"},
                              {"signature", SignTime("", "Stage1", "4000")},
                              {"time_score", "4000"}});
         }},
        {"submit with unknown token", 401, [&] { return Submit(unknown, "Stage1", "4000"); }},
        {"own scores without token", 401,
         [&] {
             return Get("/scores", {{"leaderboard_id", "Stage1"}});
         }},
        {"own scores with unknown token", 401, [&] { return Scores(unknown, "Stage1"); }},
        {"page without token", 401, [&] { return PageQuery({}, {"access_token"}); }},
        {"page with unknown token", 401,
         [&] {
             return PageQuery({{"access_token", unknown}});
         }},
        {"token of wrong case", 401,
         [&] {
             std::string upper = token;
             // Tokens must match exactly, letter case included. The cast to unsigned char is
             // needed because toupper is undefined for negative values other than EOF.
             for (char& c : upper)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return Scores(upper, "Stage1");
         }},
    });
    // Moves the test's clock one second past the token's lifetime. This comes after the other
    // cases because the shared token is of no use from here on, and a wrong-case token would then
    // prove nothing.
    now += settings.tokenLifetimeSeconds + 1;
    ExpectAll({{"expired token", 401, [&] { return Submit(token, "Stage1", "4000"); }}});
}

TEST_F(ServerBadInput, OldTokensBeyondTheLimitStopWorking) {
    const std::string device = NewDevice();
    std::vector<std::string> tokens;
    // Logs in twice more than the limit. With a limit of 4 that makes six tokens: 0 and 1 are
    // pushed out by the later logins, 2 to 5 still work.
    for (int i = 0; i < settings.tokensPerPlayer + 2; ++i)
        tokens.push_back(Login(device)["access_token"]);
    EXPECT_EQ(Scores(tokens[0], "Stage1").status, 401);
    EXPECT_EQ(Scores(tokens[1], "Stage1").status, 401);
    EXPECT_EQ(Scores(tokens[2], "Stage1").status, 200);
    EXPECT_EQ(Scores(tokens.back(), "Stage1").status, 200);
}

// Collects scores that must be refused: text that is not a plain decimal number, including signs,
// spaces and leading zeros, and numbers out of range.
TEST_F(ServerBadInput, BadScores) {
    std::vector<Case> cases;
    // The accepted range is 100 to 360000, so 99 and 360001 are the nearest refused values.
    // 2147483648 is one more than a 32-bit signed integer holds, and the twenty nines do not fit
    // in 64 bits either.
    for (const char* text : {"abc", "", "-5", "+5", " 5", "5 ", "5.0", "0x10", "05000", "1e4", "0", "99",
                             "360001", "2147483648", "99999999999999999999", "4000&time_score=1"}) {
        // The text is captured by value because the request is sent after this loop has ended and
        // its variable is gone.
        cases.push_back(
            {std::string("time ") + text, 400, [&, text] { return Submit(token, "Stage1", text); }});
    }
    // Accepted survive scores run from 1 to 1000000. The last value is one more than the largest
    // signed 64-bit integer.
    for (const char* text : {"-1", "0", "1000001", "abc", "9223372036854775808"}) {
        cases.push_back({std::string("survive ") + text, 400, [&, text] { return SubmitSurviveText(text); }});
    }
    // Signed as if the time were empty, while the form leaves out both score fields.
    cases.push_back({"no score at all", 400, [&] {
                         return PostForm({{"access_token", token},
                                          {"leaderboard_id", "Stage1"},
                                          {"signature", SignTime(token, "Stage1", "")}});
                     }});
    // Both values lie within the limits and the signature fits the first, so the repetition itself
    // must cause the refusal, whichever value a parser would pick.
    cases.push_back({"repeated score", 400, [&] {
                         return PostForm({{"access_token", token},
                                          {"leaderboard_id", "Stage1"},
                                          {"signature", SignTime(token, "Stage1", "4000")},
                                          {"time_score", "4000"},
                                          {"time_score", "100"}});
                     }});
    cases.push_back(
        {"score as JSON instead of a form", 415,
         [&] { return PostRaw("/scores", R"({"access_token":"x","time_score":1})", "application/json"); }});
    ExpectAll(cases);
}

// The values just inside the refused ones above.
TEST_F(ServerBadInput, ScoresAtTheLimitsAreAcceptedAndStored) {
    struct Case {
        const char* board;
        const char* kind;
        const char* score;
    };
    const Case cases[] = {
        {"Stage2", "time", "100"},
        {"Stage3", "time", "360000"},
        {"Stage4", "survive", "1"},
        {"Stage5", "survive", "1000000"},
    };
    // The kind builds the field name for both directions: "time" is sent as "time_score" and read
    // back from "time_score". A board of its own for each case keeps an earlier score from hiding
    // a later one.
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        const std::string sign =
            kind == "time" ? SignTime(token, c.board, c.score) : SignSurvive(token, c.board, c.score);
        const HttpReply reply = PostForm({{"access_token", token},
                                          {"leaderboard_id", c.board},
                                          {"signature", sign},
                                          {kind + "_score", c.score}});
        EXPECT_EQ(reply.status, 200) << kind << " " << c.score << ": " << reply.raw;
        // Reading the score back shows it was stored unchanged, which the 200 alone does not.
        EXPECT_EQ(Scores(token, c.board).body[kind + "_score"], std::stoi(c.score)) << kind << " " << c.score;
    }
}

TEST_F(ServerBadInput, OversizedBodies) {
    // The filler alone is one byte over the limit, so the text around it cannot bring the body
    // back under. The submit expects 413 and not 401, although its token is unknown.
    const std::string big(settings.maxBodyBytes + 1, 'a');
    ExpectAll({
        {"oversized submit", 413,
         [&] { return PostRaw("/scores", "access_token=" + big, "application/x-www-form-urlencoded"); }},
        {"oversized login", 413,
         [&] { return PostRaw("/login", R"({"token":")" + big + R"("})", "application/json"); }},
    });
}

TEST_F(ServerBadInput, BadPageRequests) {
    // Puts a row on Stage2 so that its cursor comes from a filled page, as the two Stage1 cursors
    // do after SetUp.
    ASSERT_EQ(SubmitTime(token, "Stage2", 5000), 200);
    const std::string timeCursor = Page(token, "Stage1", "time", 25).body["query_point"];
    const std::string surviveCursor = Page(token, "Stage1", "survive", 25).body["query_point"];
    const std::string otherBoardCursor = Page(token, "Stage2", "time", 25).body["query_point"];
    ASSERT_FALSE(timeCursor.empty());
    ExpectAll({
        {"size above 100", 400,
         [&] {
             return PageQuery({{"size", "101"}});
         }},
        {"size zero", 400,
         [&] {
             return PageQuery({{"size", "0"}});
         }},
        {"size negative", 400,
         [&] {
             return PageQuery({{"size", "-1"}});
         }},
        {"size not a number", 400,
         [&] {
             return PageQuery({{"size", "ten"}});
         }},
        {"size huge", 400,
         [&] {
             return PageQuery({{"size", "99999999999"}});
         }},
        {"unknown type", 400,
         [&] {
             return PageQuery({{"type", "story"}});
         }},
        {"missing type", 400, [&] { return PageQuery({}, {"type"}); }},
        {"malformed cursor", 400,
         [&] {
             return PageQuery({{"query_point", "garbage"}});
         }},
        {"cursor with a bad number", 400,
         [&] {
             // A cursor reads type, board, score and sequence number, separated by dots. Here just
             // the score is wrong.
             return PageQuery({{"query_point", "time.Stage1.x.1"}});
         }},
        {"cursor of another board", 400,
         [&] {
             // This cursor is well formed and came from the server, but names Stage2 while the
             // query asks for Stage1. The server has to compare the two rather than trust either.
             return PageQuery({{"query_point", otherBoardCursor}});
         }},
        {"cursor of another type", 400,
         [&] {
             return PageQuery({{"query_point", surviveCursor}});
         }},
        {"repeated parameter", 400,
         [&] {
             // Written out in full because PageQuery replaces a field of the same name and so
             // cannot send "size" twice.
             return Get("/leaderboards", {{"access_token", token},
                                          {"leaderboard_id", "Stage1"},
                                          {"type", "time"},
                                          {"size", "25"},
                                          {"size", "5"}});
         }},
        {"size 100 is fine", 200,
         [&] {
             // The largest size allowed, next to the refused 101. Reading a page must also leave
             // the dump unchanged.
             return PageQuery({{"size", "100"}});
         }},
        {"own cursor is fine", 200,
         [&] {
             return PageQuery({{"query_point", timeCursor}});
         }},
    });
}

// Covers the body's syntax, the token's type and form, the content type and the route. A known
// path with the wrong method gives 404 here, the same as an unknown path.
TEST_F(ServerBadInput, BadLogins) {
    ExpectAll({
        {"not JSON", 400, [&] { return PostRaw("/login", "token=abc", "application/json"); }},
        {"JSON array", 400, [&] { return PostRaw("/login", "[]", "application/json"); }},
        {"missing token", 400, [&] { return PostRaw("/login", R"({"language":"en"})", "application/json"); }},
        {"token not a string", 400, [&] { return PostRaw("/login", R"({"token":12})", "application/json"); }},
        {"empty token", 400, [&] { return PostRaw("/login", R"({"token":""})", "application/json"); }},
        {"token not hex", 400,
         [&] {
             // Only the two leading letters are not hex digits; the other thirty characters are.
             return PostRaw("/login", R"({"token":"zz456789abcdef0123456789abcdef01"})", "application/json");
         }},
        {"token too short", 400,
         [&] { return PostRaw("/login", R"({"token":"0123abcd"})", "application/json"); }},
        {"login sent as a form", 415,
         [&] {
             // The body is a valid login with a fresh device, so the content type is the one thing
             // wrong with it.
             return PostRaw("/login", R"({"token":")" + NewDevice() + R"("})",
                            "application/x-www-form-urlencoded");
         }},
        {"login as text", 415,
         [&] { return PostRaw("/login", R"({"token":")" + NewDevice() + R"("})", "text/plain"); }},
        {"wrong method", 404, [&] { return Get("/login", {}); }},
        {"unknown path", 404, [&] { return Get("/admin", {}); }},
    });
}

// An unusable language must not cost the player the login. This stays out of ExpectAll because a
// successful login stores a player and a token, which would change the dump.
TEST_F(ServerBadInput, OddLanguageDoesNotBlockLogin) {
    const HttpReply reply =
        PostRaw("/login", R"({"token":")" + NewDevice() + R"(","language":"<script>"})", "application/json");
    EXPECT_EQ(reply.status, 200);
}

}  // namespace
}  // namespace rv::server
