// The leaderboard screen against the real server: paging through a board in both modes, the
// pinned own row, answers for a tab no longer shown, pictures for rows already gone, the
// offline profile and the connection alert.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/NetFixture.h"
#include "net/SubmitScoreRequest.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "ui/LeaderboardRow.h"
#include "ui/LeaderboardScene.h"
#include "ui/Medal.h"

namespace rv::test {
namespace {

using platform::Log;

class LeaderboardSceneTest : public NetTest {
protected:
    // Another player with these results on `board` (a 0 is not posted).
    void OtherPlayer(const std::string& id, const std::string& board, int32_t time, int32_t survive) {
        std::optional<std::string> access;
        Client().Send(platform::HttpRequest::PostJson(
                          server.BaseUrl() + "/login",
                          nlohmann::ordered_json{{"token", BaseRequest::MD5(id)}, {"language", "en"}}),
                      [&](const platform::HttpResponse& r) {
                          access = nlohmann::json::parse(r.body).value("access_token", "");
                      });
        ASSERT_TRUE(PumpUntil([&] { return access.has_value(); }));
        PlayerData::Instance().Load(id, "Other", *access);
        Post(board, time, survive);
    }
    void Post(const std::string& board, int32_t time, int32_t survive) {
        std::optional<bool> done;
        SubmitScoreRequest request;
        auto record = [&](bool ok) { done = ok; };
        if (time && survive)
            request.PostAllScores(board, time, survive, record);
        else if (time)
            request.PostTimeScore(board, time, record);
        else
            request.PostSurviveScore(board, survive, record);
        ASSERT_TRUE(PumpUntil([&] { return done.has_value(); }));
        ASSERT_TRUE(*done);
    }
    LeaderboardScene& Open() {
        scene_ = &LeaderboardScene::BuildScene(S(), "InitialScreen");
        return *scene_;
    }
    // Until the current tab's first page is shown.
    bool FirstPage() {
        return PumpUntil([&] { return scene_->InitialLoadEnded() && !scene_->IsLoading(); });
    }
    std::vector<std::string> Times() {
        std::vector<std::string> out;
        for (size_t i = 0; i < scene_->RowCount(); ++i)
            out.push_back(scene_->Row(i)->time->text);
        return out;
    }
    // Scrolls the list to its end, as a player's fling would.
    void ScrollToEnd() {
        platform::RectTransform* content = scene_->contentView.Get();
        content->anchoredPosition.y = content->sizeDelta.y;
    }
    LevelState MedalShown(const LeaderboardRow& row) {
        const auto* image = row.medal->Owner().GetComponent<platform::Image>();
        if (image->sprite == row.medal->gold)
            return LevelState::gold;
        if (image->sprite == row.medal->silver)
            return LevelState::silver;
        if (image->sprite == row.medal->bronze)
            return LevelState::bronze;
        return LevelState::noMedal;
    }

    LeaderboardScene* scene_ = nullptr;
};

TEST_F(LeaderboardSceneTest, PagesThroughABoardInBothModesWithTheOwnRowPinned) {
    // Thirty players on Stage1: times from 300 s up by 10 s, survive scores from 100 up by 100.
    constexpr int PLAYERS = 30;
    for (int i = 0; i < PLAYERS; ++i)
        OtherPlayer("player " + std::to_string(i), "Stage1", 30000 + 1000 * i, 100 * (i + 1));
    ASSERT_TRUE(Login());
    Post("Stage1", 95000, 1850);  // 950 s: past the bronze time; 1850 points: silver

    Open();
    ASSERT_TRUE(FirstPage());
    EXPECT_EQ(scene_->Mode(), PlayMode::Story);
    EXPECT_EQ(scene_->TabScheme().size(), 21u);
    ASSERT_EQ(scene_->RowCount(), 25u);
    EXPECT_TRUE(scene_->CanLoadMore()) << "a full page allows another";
    const LeaderboardRow& first = *scene_->Row(0);
    EXPECT_EQ(first.rank->text, "1");
    EXPECT_EQ(first.time->text, "05:00:00");
    EXPECT_EQ(first.title->Owner().GetComponent<platform::LocalizedLabel>()->key, "RANK_1");
    EXPECT_FALSE(first.username->text.empty());
    // Level1's medal times: gold up to 360 s, silver up to 600 s.
    EXPECT_EQ(MedalShown(first), LevelState::gold);
    EXPECT_EQ(MedalShown(*scene_->Row(6)), LevelState::gold);
    EXPECT_EQ(MedalShown(*scene_->Row(7)), LevelState::silver);
    EXPECT_EQ(scene_->Row(24)->rank->text, "25");

    // The pinned row: this player, last of 31, with no medal for 950 s.
    ASSERT_TRUE(PumpUntil([&] { return scene_->playerRow->rank->text == "31"; }));
    EXPECT_EQ(scene_->playerRow->time->text, "15:50:00");
    EXPECT_EQ(scene_->playerRow->username->text, PlayerData::Instance().Name());
    EXPECT_EQ(MedalShown(*scene_->playerRow), LevelState::noMedal);

    // Every row's picture arrives.
    EXPECT_TRUE(PumpUntil([&] {
        for (size_t i = 0; i < scene_->RowCount(); ++i)
            if (!scene_->Row(i)->HasPicture())
                return false;
        return true;
    }));

    // Nothing more loads until the list is scrolled near its end; then the last 6 rows come.
    Frames(10);
    EXPECT_EQ(scene_->RowCount(), 25u);
    // Page Down scrolls: the next page comes once the end is near, not before.
    size_t presses = 0;
    while (scene_->RowCount() == 25u && presses < 20) {
        platform::Input::Of(E()).PushKey(SDL_SCANCODE_PAGEDOWN, true);
        platform::Input::Of(E()).PushKey(SDL_SCANCODE_PAGEDOWN, false);
        Frames(1);
        ++presses;
        if (scene_->IsLoading())
            break;
    }
    // 25 rows of 90 units (2250) against a list 660 high: three rows a press, and the sixth
    // (1620 down) brings the end within 100 of the view.
    EXPECT_EQ(presses, 6u);
    EXPECT_GT(scene_->contentView->anchoredPosition.y, 0.0f);
    ASSERT_TRUE(PumpUntil([&] { return scene_->RowCount() == 31u && !scene_->IsLoading(); }));
    EXPECT_EQ(scene_->Row(25)->rank->text, "26");
    EXPECT_EQ(scene_->Row(30)->time->text, "15:50:00");
    EXPECT_FALSE(scene_->CanLoadMore()) << "a short page ends the list";
    ScrollToEnd();
    Frames(20);
    EXPECT_EQ(scene_->RowCount(), 31u);

    // Survive mode: its six tabs, the highest score first, the own row from the survive rank.
    scene_->ChangeMode(PlayMode::Survive);
    EXPECT_EQ(scene_->RowCount(), 0u);
    ASSERT_EQ(scene_->TabScheme().size(), 6u) << "levels 1 to 5 and Global";
    EXPECT_EQ(scene_->TabScheme()[5].leaderboardID, "Global");
    EXPECT_EQ(scene_->ActiveTab(), 0);
    ASSERT_TRUE(FirstPage());
    ASSERT_EQ(scene_->RowCount(), 25u);
    EXPECT_EQ(scene_->Row(0)->time->text, "3000");
    EXPECT_EQ(MedalShown(*scene_->Row(0)), LevelState::gold);
    ASSERT_TRUE(PumpUntil([&] { return scene_->playerRow->time->text == "1850"; }));
    // 3000 … 1900 rank above 1850: twelve players.
    EXPECT_EQ(scene_->playerRow->rank->text, "13");
    EXPECT_EQ(MedalShown(*scene_->playerRow), LevelState::silver);

    // A board nobody played: no rows, no more pages, the own row at rank 0 with no value.
    scene_->SelectTab(1);
    ASSERT_TRUE(PumpUntil([&] { return !scene_->IsLoading() && !scene_->CanLoadMore(); }));
    Frames(5);
    EXPECT_EQ(scene_->RowCount(), 0u);
    EXPECT_EQ(scene_->playerRow->rank->text, "0");
    EXPECT_EQ(scene_->playerRow->time->text, "");

    // Back in Story mode the first tab shows again, paging from the top.
    scene_->ChangeMode(PlayMode::Story);
    EXPECT_EQ(scene_->ActiveTab(), 0);
    ASSERT_TRUE(FirstPage());
    EXPECT_EQ(scene_->RowCount(), 25u);
    EXPECT_EQ(scene_->Row(0)->rank->text, "1");
}

TEST_F(LeaderboardSceneTest, AnAnswerForATabNoLongerShownIsDropped) {
    for (int i = 0; i < 3; ++i) {
        OtherPlayer("first " + std::to_string(i), "Stage1", 30000 + 100 * i, 0);
        OtherPlayer("second " + std::to_string(i), "Stage2", 50000 + 100 * i, 0);
    }
    ASSERT_TRUE(Login());
    Open();
    Frames(1);  // the first tab's requests leave
    ASSERT_TRUE(scene_->IsLoading());
    const uint64_t stamp = scene_->Stamp();
    scene_->SelectTab(1);
    EXPECT_GT(scene_->Stamp(), stamp);
    ASSERT_TRUE(FirstPage());
    EXPECT_EQ(Times(), (std::vector<std::string>{"08:20:00", "08:21:00", "08:22:00"}));
    EXPECT_TRUE(Log::Instance().Contains("Leaderboard: an answer for a tab no longer shown; dropped"));
    // The dropped answer did not end the list of the tab shown.
    EXPECT_FALSE(scene_->CanLoadMore());
    // Stage2's own score, which comes on its own time: not ranked there.
    EXPECT_TRUE(PumpUntil([&] { return scene_->playerRow->rank->text == "0"; }));
}

TEST_F(LeaderboardSceneTest, APictureForARowAlreadyReplacedIsDropped) {
    for (int i = 0; i < 5; ++i)
        OtherPlayer("player " + std::to_string(i), "Stage1", 30000 + 100 * i, 0);
    ASSERT_TRUE(Login());
    Open();
    // The rows come and send for their pictures; the tab changes before those arrive.
    ASSERT_TRUE(PumpUntil([&] { return scene_->RowCount() > 0; }));
    std::vector<platform::Handle<LeaderboardRow>> old;
    for (size_t i = 0; i < scene_->RowCount(); ++i)
        old.emplace_back(*scene_->Row(i));
    for (size_t i = 0; i < scene_->RowCount(); ++i)
        ASSERT_FALSE(scene_->Row(i)->HasPicture());
    scene_->SelectTab(2);
    ASSERT_TRUE(PumpUntil([&] { return Client().InFlight() == 0; }));
    EXPECT_EQ(Log::Instance().Count("LeaderboardRow: a picture came for a row that is gone"), old.size());
    for (const auto& row : old)
        EXPECT_FALSE(row.Exists());
    EXPECT_EQ(scene_->RowCount(), 0u);

    // A row filled again keeps its new picture, not the one it asked for before.
    LeaderboardRow& row = *scene_->playerRow;
    LeaderboardRow::Info info;
    info.userpicURL = server.BaseUrl() + "/media/avatar/02.jpg";
    row.SetInfo(info);
    info.userpicURL.clear();
    row.SetInfo(info);
    ASSERT_TRUE(PumpUntil([&] { return Client().InFlight() == 0; }));
    Frames(2);
    EXPECT_FALSE(row.HasPicture());
}

TEST_F(LeaderboardSceneTest, AnOfflineProfileShowsRankZeroAndSendsNoBoardRequest) {
    Open();
    Frames(5);
    EXPECT_FALSE(scene_->IsLoading());
    EXPECT_FALSE(scene_->CanLoadMore());
    EXPECT_EQ(scene_->RowCount(), 0u);
    EXPECT_EQ(scene_->playerRow->rank->text, "0");
    EXPECT_EQ(scene_->playerRow->time->text, "");
    ASSERT_TRUE(PumpUntil([&] { return Client().InFlight() == 0; }));
    Frames(2);
    // The server answered the probe, so no alert.
    EXPECT_FALSE(scene_->alert->ActiveSelf());
    engine.reset();
    const std::string log = server.Stop();
    EXPECT_EQ(log.find("/leaderboards"), std::string::npos);
    EXPECT_EQ(log.find("/scores"), std::string::npos);
}

TEST_F(LeaderboardSceneTest, TheConnectionAlertShowsWhenTheServerIsDown) {
    ASSERT_TRUE(Login());
    server.Stop();
    Open();
    ASSERT_TRUE(PumpUntil([&] { return scene_->alert->ActiveSelf(); }));
    EXPECT_TRUE(Log::Instance().Contains("Leaderboard: no connection to the leaderboard server"));
    ASSERT_TRUE(PumpUntil([&] { return !scene_->IsLoading(); }));
    EXPECT_EQ(scene_->RowCount(), 0u);
    EXPECT_TRUE(Log::Instance().Contains("GetLeaderboard error: "));
}

}  // namespace
}  // namespace rv::test
