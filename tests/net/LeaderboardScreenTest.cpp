// The leaderboard screen filled from the real server, drawn offscreen in both languages and
// compared with committed pictures; a tab left and taken again while its page is on the way; and
// answers the real server never gives, from a plain peer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "http/RawHttpPeer.h"
#include "net/BaseRequest.h"
#include "net/NetFixture.h"
#include "net/SubmitScoreRequest.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "support/ImageCompare.h"
#include "ui/LeaderboardRow.h"
#include "ui/LeaderboardScene.h"

namespace rv::test {
namespace {

class LeaderboardScreenTest : public NetTest {
protected:
    // `count` other players on `board`, in order of their times (from 300 s, a minute apart:
    // Level1's medals from gold to none) and of their survive scores (from 300, 150 apart).
    void Seed(const std::string& board, int count) {
        for (int i = 0; i < count; ++i) {
            std::optional<std::string> access;
            Client().Send(
                platform::HttpRequest::PostJson(
                    server.BaseUrl() + "/login",
                    nlohmann::ordered_json{{"token", BaseRequest::MD5(board + " " + std::to_string(i))},
                                           {"language", "en"}}),
                [&](const platform::HttpResponse& r) {
                    access = nlohmann::json::parse(r.body, nullptr, false).value("access_token", "");
                });
            ASSERT_TRUE(PumpUntil([&] { return access.has_value(); }));
            PlayerData::Instance().Load("other", "Other", *access);
            Post(board, 30000 + 6000 * i, 300 + 150 * i);
        }
    }
    void Post(const std::string& board, int32_t time, int32_t survive) {
        std::optional<bool> done;
        SubmitScoreRequest().PostAllScores(board, time, survive, [&](bool ok) { done = ok; });
        ASSERT_TRUE(PumpUntil([&] { return done.has_value(); }));
        ASSERT_TRUE(*done);
    }
    LeaderboardScene& Open() {
        scene_ = &LeaderboardScene::BuildScene(S(), "InitialScreen");
        Frames(1);
        return *scene_;
    }
    // Until the tab's loads are over and nothing is in flight, pictures included.
    bool Settled() {
        return PumpUntil([&] { return !scene_->IsLoading() && Client().InFlight() == 0; });
    }

    LeaderboardScene* scene_ = nullptr;
};

TEST_F(LeaderboardScreenTest, LeavingATabAndTakingItAgainShowsItsRowsOnce) {
    Seed("Stage1", 26);
    ASSERT_TRUE(Login());
    LeaderboardScene& screen = Open();
    ASSERT_TRUE(screen.IsLoading()) << "the first page is on its way";
    // Away and straight back within the same moment: the first visit's page must not add its
    // rows to those of the second, however close together the two visits began.
    screen.SelectTab(1);
    screen.SelectTab(0);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(screen.RowCount(), 25u);
    for (size_t i = 0; i < screen.RowCount(); ++i)
        EXPECT_EQ(screen.Row(i)->rank->text, std::to_string(i + 1));
    EXPECT_TRUE(
        platform::Log::Instance().Contains("Leaderboard: an answer for a tab no longer shown; dropped"));
    // Each rebuild takes a stamp of its own, even within one frame.
    const uint64_t stamp = screen.Stamp();
    screen.SelectTab(0);
    screen.SelectTab(0);
    EXPECT_EQ(screen.Stamp(), stamp + 2);
}

TEST_F(LeaderboardScreenTest, AGarbledPageShowsWhatItCanAndEndsTheList) {
    auto score = [](const char* rank) {
        return nlohmann::json{{"display_name", std::string("P") + rank},
                              {"display_score", 7000},
                              {"display_rank", rank},
                              {"userpic_url", ""}};
    };
    struct Case {
        const char* name;
        std::string body;
        size_t rows;
        const char* logged;
    };
    const Case cases[] = {
        {"a rank that is not a number",
         nlohmann::json{{"query_point", "q"}, {"scores", {score("1"), score("2"), score("x"), score("4")}}}
             .dump(),
         2, "Leaderboard: the rank 'x' is not a number; the page ends there"},
        {"a rank with more after the number",
         nlohmann::json{{"query_point", "q"}, {"scores", {score("1"), score("2a")}}}.dump(), 1,
         "Leaderboard: the rank '2a' is not a number; the page ends there"},
        {"not JSON", "<html>", 0, "GetLeaderboard error: "},
        {"a score of the wrong type",
         R"({"query_point":"q","scores":[{"display_rank":"1","display_score":"7000"}]})", 0,
         "GetLeaderboard error: "},
    };
    RawHttpPeer peer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PointAt(peer.Url(""));
        peer.Answer({200, "application/json", c.body});
        PlayerData::Instance().Load("device", "Name", "access");
        LeaderboardScene& screen = Open();
        ASSERT_TRUE(Settled());
        Frames(5);
        EXPECT_EQ(screen.RowCount(), c.rows);
        EXPECT_FALSE(screen.CanLoadMore());
        EXPECT_TRUE(platform::Log::Instance().Contains(c.logged));
        // The own score in that answer has no rank either: the pinned row shows rank 0, no value.
        EXPECT_EQ(screen.playerRow->rank->text, "0");
        EXPECT_EQ(screen.playerRow->time->text, "");
    }
}

TEST_F(LeaderboardScreenTest, LooksRightInBothLanguages) {
    Seed("Stage1", 12);
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        Restart();
        constexpr platform::Int2 size{960, 540};
        platform::RenderSystem& render = platform::RenderSystem::Of(E());
        render.SetBackend(std::make_unique<platform::SdlRenderBackend>(size));
        platform::Input::Of(E()).SetScreenSize(size.x, size.y);
        ASSERT_TRUE(platform::Localization::Of(E()).SetLanguage(language));
        ASSERT_TRUE(Login());
        // The player's own result: 400.5 s (silver) and 700 points.
        Post("Stage1", 40050, 700);
        LeaderboardScene& screen = Open();
        ASSERT_TRUE(Settled());
        ASSERT_EQ(screen.RowCount(), 13u);
        render.CaptureNextFrame();
        Frames(1);
        const std::string name = std::string("leaderboard_") + language + ".png";
        ASSERT_TRUE(render.SaveCapture(dir.Path() / name));
        ExpectMatchesReference(dir.Path() / name, name);
    }
}

}  // namespace
}  // namespace rv::test
