// The player summary and the medal cell read the profile.
#include <gtest/gtest.h>

#include <vector>

#include "level/LevelClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HudTest.h"
#include "ui/MedalCell.h"
#include "ui/UserInfo.h"

namespace rv::test {
namespace {

using platform::GameObject;

// Checks how times and medals from the profile end up as text and pictures. LevelClock turns
// seconds into text, UserInfo fills a summary panel, and MedalCell picks a sprite for one level.
// Both widgets read the shared PlayerData when they become active, so the tests fill the profile
// first and then step a frame or activate the object. A later change to the profile is followed by
// a reactivation or a call to Refresh before the widget is checked again.
TEST(ClockTextTest, MinutesSecondsAndTruncatedHundredths) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 247.25 is 4 minutes (240), 7 seconds and 25 hundredths. 59.999 stays at 99 hundredths
    // instead of rounding up to a full minute. 3661.5 is one hour, one minute and 1.5 seconds, of
    // which the hour is left out. Negative input counts as zero.
    for (const Case& c : std::vector<Case>{{0.0f, "00:00:00"},
                                           {247.25f, "04:07:25"},
                                           {75.5f, "01:15:50"},
                                           {4.5f, "00:04:50"},
                                           {59.999f, "00:59:99"},
                                           {3661.5f, "01:01:50"},  // hours dropped
                                           {-3.0f, "00:00:00"}})
        EXPECT_EQ(LevelClock::Format(c.seconds), c.text) << c.seconds;
}

class UserInfoTest : public HudTest {
protected:
    // The text and image targets are assigned after the component is added, so callers step a
    // frame before reading them. Profile values meant for the first display must be set before
    // that frame.
    UserInfo& Build() {
        GameObject& root = MakeCanvas().Owner();
        GameObject& panel = Place(root, "userInfo", {640, 360}, {400, 200});
        auto& info = panel.AddComponent<UserInfo>();
        info.userName = &Place(panel, "name", {200, 170}, {400, 40}).AddComponent<platform::Text>();
        info.bestTime = &Place(panel, "time", {200, 120}, {400, 40}).AddComponent<platform::Text>();
        info.rank = &Place(panel, "rank", {200, 70}, {400, 40}).AddComponent<platform::Text>();
        info.userpic = &Place(panel, "pic", {50, 50}, {80, 80}).AddComponent<platform::Image>();
        return info;
    }
};

TEST_F(UserInfoTest, ShowsTheProfilesNameBestTimeAndRank) {
    PlayerData& profile = PlayerData::Instance();
    profile.Load("7", "Алиса", "token");
    // The panel shows the smallest of the level times: 75.5 beats the 80 on Level3 and reads
    // 01:15:50.
    ProfileLevel("Level2").bestTime = 75.5f;
    ProfileLevel("Level3").bestTime = 80.0f;
    profile.SetDisplayRank(7);
    UserInfo& info = Build();
    Frames(1);
    EXPECT_EQ(info.userName->text, "Алиса");
    EXPECT_EQ(info.bestTime->text, "01:15:50");
    EXPECT_EQ(info.rank->text, "Top ten");
    // Becoming active again re-reads the profile.
    profile.SetDisplayRank(1);
    info.Owner().SetActive(false);
    info.Owner().SetActive(true);
    // No frame is stepped in between, so the panel has to refresh within the activation itself.
    EXPECT_EQ(info.rank->text, "Apex predator");
}

TEST_F(UserInfoTest, AFreshProfileShowsNoTimeAndTheDefaultRank) {
    UserInfo& info = Build();
    Frames(1);
    EXPECT_EQ(info.userName->text, "Player");
    EXPECT_EQ(info.bestTime->text, "00:00:00");
    EXPECT_EQ(info.rank->text, "Newcomer");
}

TEST_F(UserInfoTest, ShowsAWholePictureAndKeepsItWhenGivenNone) {
    UserInfo& info = Build();
    Frames(1);
    platform::Picture picture(4, 2);
    // Pixels take four bytes and a row has four of them, so the second row starts at byte 16: red
    // is byte 16 and alpha is byte 19.
    picture.Pixels()[4 * 4 + 0] = 255;  // second row, first pixel: opaque red
    picture.Pixels()[4 * 4 + 3] = 255;
    info.SetUserpic(picture);
    const auto shown = info.userpic->sprite;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Rect().w, 4);
    EXPECT_EQ(shown->Rect().h, 2);
    EXPECT_EQ(shown->Pivot(), (platform::Vec2{0, 0}));
    // The pixel is found at y = 1, so the rows reach the texture in their original order, not
    // flipped.
    EXPECT_EQ(shown->GetTexture()->PixelAt(0, 1), 0xff0000ffu);
    EXPECT_EQ(shown->GetTexture()->PixelAt(0, 0), 0u);
    // An empty optional stands for no picture; the comparison is by pointer, so the very same
    // sprite must remain.
    info.SetUserpic(std::optional<platform::Picture>{});
    EXPECT_EQ(info.userpic->sprite, shown);
}

class MedalCellTest : public HudTest {
protected:
    // Each call makes a new sprite. The pictures look alike, but they are compared by pointer, so
    // a cell showing the wrong medal still fails.
    std::shared_ptr<platform::Sprite> Art() {
        return std::make_shared<platform::Sprite>(platform::Texture::Solid(2, 2, 0xffffffff));
    }
};

TEST_F(MedalCellTest, ShowsTheProfilesMedalForTheLevel) {
    struct Case {
        const char* name;
        std::optional<LevelState> stored;  // none: the level is not in the profile
        bool withEmpty;
        const char* shows;
    };
    // Whatever is not one of the three medals, including a number outside the known states and a
    // missing level, falls back to the empty art, and to the shared blank sprite when no empty art
    // is set.
    const std::vector<Case> cases{
        {"gold", LevelState::gold, true, "gold"},
        {"silver", LevelState::silver, true, "silver"},
        {"bronze", LevelState::bronze, true, "bronze"},
        {"no medal", LevelState::noMedal, true, "empty"},
        {"no medal, no empty art", LevelState::noMedal, false, "blank"},
        {"unknown stored value", static_cast<LevelState>(7), true, "empty"},
        {"level not in the profile", std::nullopt, true, "empty"},
        {"level not in the profile, no empty art", std::nullopt, false, "blank"},
    };
    GameObject& root = MakeCanvas().Owner();
    for (const Case& c : cases) {
        // The rows share one profile, so the level is removed first; otherwise the rows without a
        // stored state would see the medal of the row before.
        PlayerData::Instance().player.levels.Remove("Level4");
        if (c.stored)
            ProfileLevel("Level4").currentState = *c.stored;
        GameObject& o = Place(root, c.name, {100, 100}, {64, 64});
        // Kept inactive while it is set up, so that the cell does not refresh before its level and
        // art are assigned.
        o.SetActive(false);
        auto& image = o.AddComponent<platform::Image>();
        auto& cell = o.AddComponent<MedalCell>();
        cell.levelID = "Level4";
        cell.gold = Art();
        cell.silver = Art();
        cell.bronze = Art();
        if (c.withEmpty)
            cell.empty = Art();
        o.SetActive(true);  // the cell refreshes on activation
        // Built after the art is assigned, so the entries are the cell's own pointers. Without
        // empty art that entry is null, and such rows expect "blank" instead.
        const std::map<std::string, std::shared_ptr<platform::Sprite>> art{{"gold", cell.gold},
                                                                           {"silver", cell.silver},
                                                                           {"bronze", cell.bronze},
                                                                           {"empty", cell.empty},
                                                                           {"blank", MedalCell::Blank()}};
        EXPECT_EQ(image.sprite, art.at(c.shows)) << c.name;
        if (std::string(c.shows) == "blank") {
            EXPECT_EQ(MedalCell::Blank()->Rect().w, 1);
            EXPECT_EQ(MedalCell::Blank()->GetTexture()->PixelAt(0, 0) & 0xff, 0u);
        }
    }
}

TEST_F(MedalCellTest, RefreshFollowsAWinRecordedAfterActivation) {
    ProfileLevel("Level1").currentState = LevelState::noMedal;
    GameObject& o = Place(MakeCanvas().Owner(), "medal", {100, 100}, {64, 64});
    auto& image = o.AddComponent<platform::Image>();
    auto& cell = o.AddComponent<MedalCell>();
    cell.levelID = "Level1";
    cell.silver = Art();
    Frames(1);
    EXPECT_EQ(cell.Shown(), LevelState::noMedal);
    ProfileLevel("Level1").currentState = LevelState::silver;
    // The cell was already active when the medal changed, so it is told to read the profile again.
    // The state and the sprite are both checked because they must change together.
    cell.Refresh();
    EXPECT_EQ(cell.Shown(), LevelState::silver);
    EXPECT_EQ(image.sprite, cell.silver);
}

}  // namespace
}  // namespace rv::test
