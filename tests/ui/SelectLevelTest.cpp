// The level selection screen as the game builds it, on the headless UI: cells by the
// profile, the warnings, the hand-over to the next scene, the first-completion reveal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/CrossSceneParameters.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelStart.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "ui/HudTest.h"
#include "ui/LevelCell.h"
#include "ui/SelectLevelScene.h"

namespace rv::test {
namespace {

using platform::GameObject;

// Runs the level selection screen without a window and checks what a player would see and start. A
// test first edits the profile, the preferences or the cross-scene records, then calls Build, then
// taps cells and steps frames. Results are read from the cell widgets, from the LevelStart record
// handed to the next scene, and from the names gathered in `loaded`. Starting a level and going
// back both wait for a button delay, so the frame counts are part of each check: too few must show
// nothing yet, enough must show the result.
class SelectLevelTest : public HudTest {
protected:
    // The cross-scene records are static and outlive a fixture, so they are cleared here and again
    // in the destructor; a leftover LevelStart would make Started() succeed with no tap.
    SelectLevelTest() {
        CrossSceneParameters<LevelStart>::RemoveParam();
        CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
        // Empty builders give a hand-over a scene to load by name without building a real level.
        for (const std::string& level : SelectLevelScene::CellOrder())
            E().RegisterScene(level, [](platform::Scene&) {});
        E().RegisterScene(LevelCell::INTRO_SCENE, [](platform::Scene&) {});
        E().RegisterScene("InitialScreen", [](platform::Scene&) {});
        // Every scene change is logged in order, including the ones a test makes itself, so a test
        // that loads a scene by hand must clear `loaded` before its next check.
        E().activeSceneChanged.Subscribe(
            [this](const std::string&, const std::string& now) { loaded.push_back(now); });
    }
    ~SelectLevelTest() override {
        CrossSceneParameters<LevelStart>::RemoveParam();
        CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
    }

    // The profile holds every level from the start, shut but the first.
    static LevelStats& Open(const std::string& id) {
        // The reference points at the profile's own record, so callers can set a medal or a play
        // count on the result, as in Open("Level2").playedTimes = 1.
        LevelStats& stats = ProfileLevel(id);
        stats.enabled = true;
        return stats;
    }
    // Call this after the profile and records are prepared. The pointer it stores is good only
    // until another scene loads; a test that leaves the screen has to build again before using
    // screen_ or Cell.
    void Build() {
        screen_ = &SelectLevelScene::BuildScene(S(), "InitialScreen");
        Frames(1);
    }
    LevelCell& Cell(const std::string& id) {
        // Cells are found by object name, the level id followed by "Cell", so "Level2-1" is looked
        // up as "Level2-1Cell".
        GameObject* o = S().Find(SelectLevelScene::SCENE_NAME)->FindDescendant(id + "Cell");
        EXPECT_NE(o, nullptr) << id;
        return *o->GetComponent<LevelCell>();
    }
    // The position in the cell order doubles as the snap page and as the number of cells to the
    // left. An id not in the order gives the order's size, one past the last index.
    int Index(const std::string& id) const {
        const auto& order = SelectLevelScene::CellOrder();
        return static_cast<int>(std::find(order.begin(), order.end(), id) - order.begin());
    }
    // Brings the cell into view, then presses `object` (in the cell) with the mouse.
    void Tap(const std::string& id, GameObject& object) {
        // The scroll needs time to settle, otherwise the rectangle read below would be that of a
        // moving cell. These 90 frames pass before the click, so the waits in the tests still
        // count from the press.
        screen_->snap->GoToPage(Index(id));
        Frames(90);
        auto rect = Ui().ScreenRectOf(object);
        // A failed assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(rect) << object.Name();
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }
    // The story button is the cell's first child, so this depends on the order in which the cell's
    // children are created.
    void TapStory(const std::string& id) { Tap(id, Cell(id).Owner().Child(0)); }
    bool WarningShown() const { return screen_->level3Warning->ActiveSelf(); }
    void DismissWarning() { screen_->level3Warning->SetActive(false); }
    // Empty means nothing was handed over. Reading leaves the record in place, and the tests rely
    // on that by calling this several times in a row.
    std::optional<LevelStart> Started() {
        LevelStart start;
        if (!CrossSceneParameters<LevelStart>::GetParam(start))
            return std::nullopt;
        return start;
    }
    float ContentX() const { return screen_->snap->scrollRect->content->anchoredPosition.x; }

    SelectLevelScene* screen_ = nullptr;
    std::vector<std::string> loaded;
};

TEST(LevelCellTimeTest, TheBracketTellsHowFarTheNextMedalIs) {
    // Limits are inclusive: a best time of exactly 80 is still gold, with a margin of zero.
    const LevelTime times(80, 100, 120);  // gold, silver, bronze
    const std::string G = "#f5f06c", S = "#d1d1d1", B = "#cf5600";
    auto c = [](const std::string& color, const char* t) { return "<color=" + color + ">" + t + "</color>"; };
    struct Case {
        float best;
        std::string text;
    };
    // Zero means no time yet and lists all three limits. A gold time shows its reserve with a
    // plus: 80 - 75.5 = 4.5. Other times show the distance to the next better medal with a minus:
    // 90.25 - 80 = 10.25 to gold, 110 - 100 = 10 to silver. At 130 even bronze is missed by 10, so
    // both parts take the bronze colour.
    const std::vector<Case> cases{
        {0.0f, c(B, "02:00:00") + "  " + c(S, "01:40:00") + "  " + c(G, "01:20:00")},
        {75.5f, c(G, "01:15:50") + "  +(" + c(G, "00:04:50") + ")"},
        {80.0f, c(G, "01:20:00") + "  +(" + c(G, "00:00:00") + ")"},
        {90.25f, c(S, "01:30:25") + "  -(" + c(G, "00:10:25") + ")"},
        {110.0f, c(B, "01:50:00") + "  -(" + c(S, "00:10:00") + ")"},
        {130.0f, c(B, "02:10:00") + "  -(" + c(B, "00:10:00") + ")"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(LevelCell::TimeText(k.best, times), k.text) << k.best;
}

TEST_F(SelectLevelTest, TwentyCellsShowTheProfile) {
    ProfileLevel("Level1").currentState = LevelState::gold;
    ProfileLevel("Level1").bestTime = 75.5f;
    ProfileLevel("Level1").playedTimes = 2;
    Build();
    EXPECT_EQ(screen_->snap->pages.size(), 20u);
    LevelCell& one = Cell("Level1");
    EXPECT_EQ(one.medal->sprite, one.gold);
    EXPECT_EQ(one.medal->color, platform::Color::White());
    // The expected text comes from the same formatter and the level's own limits, so this checks
    // that the cell passes the right values; the format has its own test above.
    EXPECT_EQ(one.time->text, LevelCell::TimeText(75.5f, *GameData::Instance().Find("Level1")));
    EXPECT_EQ(one.CellPicture()->color, platform::Color::White());
    EXPECT_TRUE(one.surviveModeButton->Owner().ActiveSelf());
    // A shut level: grey, half transparent, no medal.
    LevelCell& six = Cell("Level6");
    EXPECT_EQ(six.CellPicture()->color, (platform::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // The medal is hidden by its alpha, so the image object still exists in a shut cell.
    EXPECT_FLOAT_EQ(six.medal->color.a, 0.0f);
}

TEST_F(SelectLevelTest, AShutLevelIgnoresTaps) {
    Build();
    TapStory("Level2");
    // Twice the wait that lets an open level start, so a delayed start would be caught too.
    Frames(30);
    EXPECT_FALSE(Started());
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SelectLevelTest, TheStoryAndSurviveButtonsHandOverTheLevel) {
    struct Case {
        const char* name;
        bool survive;
        const char* scene;
        PlayMode mode;
    };
    for (const Case& c : std::vector<Case>{{"Story opens the intro", false, "Level1_intro", PlayMode::Story},
                                           {"Survive opens the level", true, "Level1", PlayMode::Survive}}) {
        SCOPED_TRACE(c.name);
        // The survive button appears only after a play, so without this the second case would have
        // nothing to press.
        ProfileLevel("Level1").playedTimes = 1;
        Build();
        LevelCell& one = Cell("Level1");
        c.survive ? Tap("Level1", one.surviveModeButton->Owner()) : TapStory("Level1");
        EXPECT_FALSE(Started()) << "handed over before the button's delay";
        Frames(15);
        ASSERT_TRUE(Started());
        EXPECT_EQ(Started()->nextSceneName, c.scene);
        EXPECT_EQ(Started()->playMode, c.mode);
        // The record is written first and the scene change follows, hence the extra frames before
        // `loaded` is checked.
        Frames(2);
        EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
        loaded.clear();
        // Both cases share one fixture: the record must go, and the load below adds
        // "InitialScreen" to the log, which is why the log is cleared again after it.
        CrossSceneParameters<LevelStart>::RemoveParam();
        E().LoadScene("InitialScreen");
        loaded.clear();
    }
}

TEST_F(SelectLevelTest, OnePressStartsOneLevelAndTheSurviveButtonShrinksOnce) {
    ProfileLevel("Level1").playedTimes = 1;
    Open("Level2").playedTimes = 1;
    Build();
    GameObject& survive = Cell("Level1").surviveModeButton->Owner();
    const platform::Vec3 before = survive.LocalScale();
    Tap("Level1", survive);
    // During the delay nothing else starts, and a second press does not shrink it further.
    const auto rect = Ui().ScreenRectOf(Cell("Level2").Owner().Child(0));
    ASSERT_TRUE(rect);
    MouseDown({rect->x + rect->w / 2, rect->y + rect->h / 2});
    MouseUp({rect->x + rect->w / 2, rect->y + rect->h / 2});
    // Raising the event directly reaches the handler without any hit test on the button.
    survive.GetComponent<platform::Button>()->onClick.Raise();
    Frames(2);
    // One shrink gives 0.9 of the old scale; a second would give 0.81.
    EXPECT_NEAR(survive.LocalScale().x, before.x * 0.9f, 1e-5f);
    // The level's load takes the selection's objects away.
    Frames(18);
    ASSERT_TRUE(Started());
    EXPECT_EQ(Started()->nextSceneName, "Level1");
    EXPECT_EQ(loaded, std::vector<std::string>{"Level1"});
}

TEST_F(SelectLevelTest, Level3WarnsOnceAndTheNextTapSkipsTheBronzeCheck) {
    // Bronze on Level2 would be a reason for a warning of its own, so the second tap shows that
    // the Level3 warning stands in for it.
    Open("Level2").currentState = LevelState::bronze;
    Open("Level3");
    Build();
    TapStory("Level3");
    Frames(15);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(screen_->snap->currentPage, 1);
    EXPECT_EQ(E().Prefs().GetInt(LevelCell::LEVEL3_WARNING_PREF), 1);
    EXPECT_FALSE(Started());
    DismissWarning();
    TapStory("Level3");
    EXPECT_FALSE(WarningShown());
    Frames(15);
    ASSERT_TRUE(Started());
    EXPECT_EQ(Started()->nextSceneName, "Level3");
}

TEST_F(SelectLevelTest, BronzeOnAPrecedingLevelWarnsOncePerVisit) {
    struct Case {
        const char* chosen;
        std::vector<std::pair<const char*, LevelState>> states;
        std::optional<int> page;
    };
    // A page is expected only where a preceding level holds bronze: silver before Level2-1 and
    // gold before Level5-1 give none. Bronze on the second level of a pair is enough, as with
    // Level3-1 before Level4. Level7 gives none even with bronze on Level6.
    const std::vector<Case> cases{
        {"Level2", {{"Level1", LevelState::bronze}}, 0},
        {"Level2-1", {{"Level1", LevelState::silver}}, std::nullopt},
        {"Level4", {{"Level3", LevelState::silver}, {"Level3-1", LevelState::bronze}}, 3},
        {"Level5-1", {{"Level4", LevelState::gold}, {"Level4-1", LevelState::gold}}, std::nullopt},
        {"Level6", {{"Level5-1", LevelState::bronze}}, 7},
        {"Level7", {{"Level6", LevelState::bronze}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A new engine for each row keeps rows from building on each other, and the screen size
        // has to be set again after it.
        RestartEngine();
        SetScreen({1280, 720});
        PlayerData::Instance().player.levels.Set(c.chosen, LevelStats(true));
        for (const auto& [id, state] : c.states)
            ProfileLevel(id).currentState = state;
        EXPECT_EQ(LevelCell::BronzeWarningPage(c.chosen), c.page);
    }
    // In the scene: the warning at its page, then the second tap goes on.
    RestartEngine();
    SetScreen({1280, 720});
    // The restart leaves the constructor's registrations behind, so the one scene this part loads
    // is registered again.
    E().RegisterScene("Level4", [](platform::Scene&) {});
    Open("Level3").currentState = LevelState::silver;
    Open("Level3-1").currentState = LevelState::bronze;
    Open("Level4");
    Build();
    TapStory("Level4");
    Frames(15);
    EXPECT_TRUE(WarningShown());
    // The warning also scrolls the strip to the level to be improved; this lets the scroll finish
    // before its position is compared.
    Frames(90);
    EXPECT_EQ(screen_->snap->currentPage, 3);
    EXPECT_NEAR(ContentX(), screen_->snap->pages[3], 0.5f);
    DismissWarning();
    TapStory("Level4");
    Frames(15);
    ASSERT_TRUE(Started());
    EXPECT_EQ(Started()->nextSceneName, "Level4");
}

TEST_F(SelectLevelTest, APairedLevelsCompletionShowsTheSurviveButton) {
    Open("Level2");
    // Only the paired level has been played, so the button on Level2 can come from nothing else;
    // Level3 has no play in either half and stays without it.
    Open("Level2-1").playedTimes = 1;
    Open("Level3");
    Build();
    EXPECT_TRUE(Cell("Level2").surviveModeButton->Owner().ActiveSelf());
    EXPECT_FALSE(Cell("Level3").surviveModeButton->Owner().ActiveSelf());
}

TEST_F(SelectLevelTest, TheLastPlayedLevelStartsAtTheLeftEdge) {
    Open("Level4");
    E().Prefs().SetString(LevelCell::LAST_PLAYED_PREF, "Level4");
    Build();
    Frames(60);
    // The content moves left by one cell width for each cell before Level4, hence the negative
    // sign.
    EXPECT_NEAR(ContentX(), -screen_->CellWidth() * static_cast<float>(Index("Level4")), 0.5f);
    EXPECT_EQ(screen_->snap->currentPage, Index("Level4"));
}

TEST_F(SelectLevelTest, AFirstCompletionRevealsTheNewLevelsOnce) {
    ProfileLevel("Level1").playedTimes = 1;
    Open("Level2");
    Open("Level2-1");
    // The record must be set before Build. The listed cells scale in, while Level1 keeps its size
    // and gets its survive button later.
    CrossSceneParameters<LevelCompletedFirstTime>::SetParam({"Level2", "Level1", {"Level2", "Level2-1"}});
    Build();
    EXPECT_TRUE(Cell("Level2").ScalePlayed());
    EXPECT_TRUE(Cell("Level2-1").ScalePlayed());
    EXPECT_FALSE(Cell("Level1").ScalePlayed());
    GameObject& survive = Cell("Level1").surviveModeButton->Owner();
    Frames(170);
    // Level1 has already been played, which would normally show the button at once; the record
    // holds it back until between 170 and 190 frames after Build.
    EXPECT_FALSE(survive.ActiveSelf()) << "shown before its delay";
    Frames(20);
    EXPECT_TRUE(survive.ActiveSelf());
    EXPECT_TRUE(Cell("Level1").Animating());
    Frames(30);
    // The whole cell is in view: the button may stand out of the strip.
    EXPECT_FALSE(survive.GetComponent<platform::Image>()->maskable);
    // Once the animation ends the button must be clipped by the strip again, or it would show
    // outside it while scrolling.
    Frames(240);
    EXPECT_FALSE(Cell("Level1").Animating());
    EXPECT_TRUE(survive.GetComponent<platform::Image>()->maskable);
    // Leaving the screen drops the record: the next visit reveals nothing.
    E().LoadScene("InitialScreen");
    LevelCompletedFirstTime record;
    EXPECT_FALSE(CrossSceneParameters<LevelCompletedFirstTime>::GetParam(record));
    Build();
    EXPECT_FALSE(Cell("Level2").ScalePlayed());
}

TEST_F(SelectLevelTest, KeyMovesAlongTheCellsKeepTheFocusedOneInView) {
    for (const std::string& id : SelectLevelScene::CellOrder())
        Open(id);
    Build();
    Frames(60);
    Ui().SetFocus(
        Cell(SelectLevelScene::CellOrder().front()).Owner().Child(0).GetComponent<platform::Selectable>());
    const GameObject& viewport = screen_->snap->scrollRect->Owner();
    int pagesSeen = 0;
    for (int press = 0; press < 2 * static_cast<int>(SelectLevelScene::CellOrder().size()); ++press) {
        const int before = screen_->snap->currentPage;
        platform::Input::Of(E()).PushKey(SDL_SCANCODE_RIGHT, true);
        Frames(1);
        platform::Input::Of(E()).PushKey(SDL_SCANCODE_RIGHT, false);
        Frames(90);
        pagesSeen += screen_->snap->currentPage != before;
        ASSERT_TRUE(Ui().Focused());
        const GameObject& focus = Ui().Focused()->Owner();
        if (!focus.IsDescendantOf(viewport))
            continue;
        auto cell = Ui().ScreenRectOf(focus);
        auto view = Ui().ScreenRectOf(viewport);
        ASSERT_TRUE(cell && view);
        const float x = cell->x + cell->w / 2;
        EXPECT_TRUE(x > view->x && x < view->Right()) << focus.Name() << " after press " << press;
    }
    EXPECT_GT(pagesSeen, 0);
}

TEST_F(SelectLevelTest, TheBackButtonReturnsAfterItsDelay) {
    Build();
    GameObject* back = S().Find(SelectLevelScene::SCENE_NAME)->FindDescendant("Back");
    ASSERT_NE(back, nullptr);
    auto rect = Ui().ScreenRectOf(*back);
    ASSERT_TRUE(rect);
    Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    // The press alone must not load anything; the scene changes only after the delay.
    EXPECT_TRUE(loaded.empty());
    Frames(15);
    EXPECT_EQ(loaded, std::vector<std::string>{"InitialScreen"});
}

}  // namespace
}  // namespace rv::test
