// The leaderboard screen without a server: medals and value texts, the back key, the arrows,
// and tabs and the mode switch by keyboard.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UiSystem.h"
#include "ui/LeaderboardScene.h"
#include "ui/LeaderboardTab.h"
#include "ui/UiTest.h"

namespace rv::test {
namespace {

using platform::GameObject;

TEST(LeaderboardValues, MedalsAndTextsFollowTheModeAndTheLevel) {
    struct Case {
        PlayMode mode;
        const char* level;
        float value;
        LevelState medal;
    };
    // Level1: gold up to 360 s, silver up to 600 s, bronze up to 900 s.
    const std::vector<Case> cases{
        {PlayMode::Story, "Level1", 95.5f, LevelState::gold},
        {PlayMode::Story, "Level1", 360.0f, LevelState::gold},
        {PlayMode::Story, "Level1", 600.0f, LevelState::silver},
        {PlayMode::Story, "Level1", 900.0f, LevelState::bronze},
        {PlayMode::Story, "Level1", 900.5f, LevelState::noMedal},
        {PlayMode::Story, "Level1", 0.0f, LevelState::noMedal},
        {PlayMode::Story, "Global", 95.5f, LevelState::noMedal},
        {PlayMode::Survive, "Level1", 2400.0f, LevelState::gold},
        {PlayMode::Survive, "Level1", 1800.0f, LevelState::silver},
        {PlayMode::Survive, "Global", 600.0f, LevelState::bronze},
        {PlayMode::Survive, "Level1", 599.0f, LevelState::noMedal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeaderboardScene::MedalOf(c.mode, c.level, c.value), c.medal)
            << c.level << " " << c.value << (c.mode == PlayMode::Story ? " story" : " survive");
    EXPECT_EQ(LeaderboardScene::ValueText(PlayMode::Story, 24725), "04:07:25");
    EXPECT_EQ(LeaderboardScene::ValueText(PlayMode::Survive, 24725), "24725");
    EXPECT_FLOAT_EQ(LeaderboardScene::Value(PlayMode::Story, 9550), 95.5f);
}

class LeaderboardKeysTest : public UiTest {
protected:
    LeaderboardKeysTest() {
        // Port 1 refuses at once: the probe fails and the alert shows.
        E().GetSettings().Set("server_base_url", "https://127.0.0.1:1");
        E().RegisterScene("InitialScreen", [](platform::Scene&) {});
        scene_ = &LeaderboardScene::BuildScene(S(), "InitialScreen");
        Frames(1);
    }
    void Key(SDL_Scancode k) {
        platform::Input::Of(E()).PushKey(k, true);
        Frames(1);
        platform::Input::Of(E()).PushKey(k, false);
        Frames(1);
    }
    bool WaitForAlert() {
        for (int i = 0; i < 500 && !scene_->alert->ActiveSelf(); ++i) {
            platform::HttpClient::Of(E()).Wait(std::chrono::milliseconds(10));
            Frames(1);
        }
        return scene_->alert->ActiveSelf();
    }
    std::string Focus() { return Ui().Focused() ? Ui().Focused()->Owner().Name() : ""; }
    LeaderboardScene* scene_ = nullptr;
};

TEST_F(LeaderboardKeysTest, TheBackKeyClosesTheAlertThenGoesBack) {
    ASSERT_TRUE(WaitForAlert());
    EXPECT_EQ(Focus(), "AlertOK") << "the alert takes the focus";
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(scene_->alert->ActiveSelf());
    EXPECT_NE(S().Name(), "InitialScreen");
    Key(SDL_SCANCODE_ESCAPE);
    Frames(20);  // the 0.2 s click delay
    EXPECT_EQ(S().Name(), "InitialScreen");
}

TEST_F(LeaderboardKeysTest, TabsAndTheModeSwitchWorkByKeyboardAndTheArrowsChooseTabs) {
    ASSERT_TRUE(WaitForAlert());
    Key(SDL_SCANCODE_RETURN);  // the alert's OK
    EXPECT_FALSE(scene_->alert->ActiveSelf());
    EXPECT_EQ(Focus(), "TabStage1") << "the focus goes on to the tab shown";
    EXPECT_EQ(scene_->ActiveTab(), 0);

    // A tab chosen with Enter becomes active after the click delay, and keeps the focus.
    platform::Selectable* third = S().Find("TabStage2-1")->GetComponent<platform::Button>();
    Ui().SetFocus(third);
    Key(SDL_SCANCODE_RETURN);
    Frames(20);
    EXPECT_EQ(scene_->ActiveTab(), 2);
    EXPECT_EQ(Focus(), "TabStage2-1");
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(Focus(), "TabStage3");

    // The strip's next arrow moves one tab on and chooses the tab at its page.
    scene_->snap->nextButton->onClick.Raise();
    EXPECT_EQ(scene_->ActiveTab(), 1);
    EXPECT_EQ(scene_->snap->currentPage, 1);

    // The mode switch: Enter on "survive" switches, and the focus moves to "time".
    Ui().SetFocus(S().Find("SurviveOff")->GetComponent<platform::Button>());
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(scene_->Mode(), PlayMode::Survive);
    EXPECT_EQ(scene_->TabScheme().size(), 6u);
    EXPECT_EQ(scene_->ActiveTab(), 0);
    EXPECT_EQ(Focus(), "TimeOff");
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(scene_->Mode(), PlayMode::Story);
    EXPECT_EQ(scene_->ActiveTab(), 0) << "a mode is always entered on its first tab";
}

}  // namespace
}  // namespace rv::test
