// Level1 from its scene file, played through the HUD: the intro confirmed by a click, the
// Story win, the win panel and its continue button, the debug switch; and the win panel as
// drawn offscreen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "level/CrossSceneParameters.h"
#include "level/LevelClock.h"
#include "level/LevelCompletedFirstTime.h"
#include "level/LevelStart.h"
#include "levels/Level1.h"
#include "levels/LevelResults.h"
#include "levels/LevelSceneLoader.h"
#include "map/GridView.h"
#include "npc/species/BossRaven.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "profile/EnergyManager.h"
#include "profile/LevelStats.h"
#include "profile/PlayerData.h"
#include "support/ImageCompare.h"
#include "ui/IntroCanvas.h"
#include "ui/Level1FinalTutorial.h"
#include "ui/MedalCell.h"
#include "ui/UiTest.h"
#include "ui/UserInfo.h"

namespace rv::test {
namespace {

using platform::GameObject;

constexpr const char* SELECT_LEVEL_STUB = "SelectLevelStub";

class Level1WinTest : public UiTest {
protected:
    explicit Level1WinTest(platform::EngineConfig config = {}) : UiTest(std::move(config)) {
        CrossSceneParameters<LevelStart>::RemoveParam();
        CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam();
        E().RegisterScene(Level::NEXT_SCENE, [](platform::Scene& s) { s.CreateObject(SELECT_LEVEL_STUB); });
        // The first level's closing pages were read before: these tests look at the panel.
        E().Prefs().SetInt(Level1FinalTutorial::COMPLETED_PREF, 1);
    }
    ~Level1WinTest() override { CrossSceneParameters<LevelCompletedFirstTime>::RemoveParam(); }

    // A press and release on the centre of the named object as it is on screen.
    void ClickOn(const std::string& name) {
        GameObject* o = S().Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto rect = Ui().ScreenRectOf(*o);
        ASSERT_TRUE(rect && !rect->Empty()) << name << " is not on screen";
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }

    // Built from the scene file, loaded and confirmed through the intro's button; null when
    // it does not get that far.
    Level1* Play() {
        if (!LevelSceneLoader::Build(S(), "scenes/Level1.json"))
            return nullptr;
        Level1* built = S().Find("Level")->GetComponent<Level1>();
        if (!built || !FramesUntil([&] { return built->spawnerPreCacheJobs == -1; }, 600))
            return nullptr;
        ClickOn("Confirm");
        // Then the tutorial, once the intro has made way for it.
        if (!FramesUntil([&] { return !built->loadingScreen->Owner().ActiveSelf(); }, 120))
            return nullptr;
        ClickOn("TutorialClose");
        return FramesUntil([&] { return built->IsReady(); }, 120) ? built : nullptr;
    }

    static void ReachMaximumScore(Player& player) {
        while (!player.hasReachedMaxScore())
            player.Eat(10);
    }
};

TEST_F(Level1WinTest, StoryWinShowsTheRefreshedPanelAndContinueOpensTheLevelSelection) {
    PlayerData& profile = PlayerData::Instance();
    ASSERT_EQ(profile.player.levels.Find("Level1")->currentState, LevelState::noMedal);
    platform::Picture userpic(4, 2);
    PlayerData::SetUserpic(userpic);

    Level1* played = Play();
    ASSERT_NE(played, nullptr);
    Level1& level = *played;
    ASSERT_TRUE(level.userInterface->ActiveSelf());
    Player& player = *level.player;
    ReachMaximumScore(player);

    // Too big to be landed on, the player meets the raven where it walks and eats it.
    ASSERT_NE(level.bossRaven.Get(), nullptr);
    ASSERT_TRUE(
        FramesUntil([&] { return level.bossRaven->CurrentState() == BossRaven::State::walk; }, 60 * 20));
    const platform::Vec3 raven = level.bossRaven->Owner().Position();
    player.Owner().SetPosition(platform::Vec2{raven.x, raven.y});
    ASSERT_TRUE(FramesUntil([&] { return level.WinScreenShown(); }, 60 * 5));
    EXPECT_EQ(level.bossRaven.Get(), nullptr);

    // Frozen with the HUD gone; the run's time is the best one, and it earned gold.
    EXPECT_TRUE(level.winScreen->ActiveSelf());
    EXPECT_FALSE(level.userInterface->ActiveSelf());
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
    const float runTime = level.timeSpent;
    EXPECT_GT(runTime, 10.0f);
    const std::string shown = LevelClock::Format(runTime);
    EXPECT_EQ(S().FindWithTag(Level::BEST_TIME_TAG)->GetComponent<platform::Text>()->text, shown);

    const UserInfo& info = *level.winScreen->GetComponentInChildren<UserInfo>();
    EXPECT_EQ(info.userName->text, profile.Name());
    EXPECT_EQ(info.bestTime->text, shown);
    EXPECT_EQ(info.rank->text, "Newcomer");
    ASSERT_NE(info.userpic->sprite, nullptr);
    EXPECT_EQ(info.userpic->sprite->Rect().w, 4);

    const MedalCell& medal = *level.winScreen->GetComponentInChildren<MedalCell>();
    EXPECT_EQ(profile.player.levels.Find("Level1")->currentState, LevelState::gold);
    EXPECT_EQ(medal.Shown(), LevelState::gold);
    EXPECT_EQ(medal.Owner().GetComponent<platform::Image>()->sprite, medal.gold);

    Frames(30);
    EXPECT_EQ(level.timeSpent, runTime);

    ClickOn("Continue");
    EXPECT_FALSE(level.nextLevel->interactable);
    Frames(6);  // 0.1 s after the click
    EXPECT_EQ(S().Find(SELECT_LEVEL_STUB), nullptr);
    ASSERT_NE(S().Find("Level"), nullptr);
    Frames(12);
    EXPECT_NE(S().Find(SELECT_LEVEL_STUB), nullptr);
    EXPECT_EQ(S().Find("Level"), nullptr);
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    // A first win tells the level selection what to reveal.
    LevelCompletedFirstTime record;
    ASSERT_TRUE(CrossSceneParameters<LevelCompletedFirstTime>::GetParam(record));
    EXPECT_EQ(record.showSuviveModeLevelID, "Level1");
}

TEST_F(Level1WinTest, AKilledSurviveRunSaysItIsOverWithItsScoreAndTheBest) {
    struct Case {
        int eaten;
        bool posted;
    };
    for (const Case c : {Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.eaten);
        platform::Log::Instance().Clear();
        // Each run in a fresh scene.
        ASSERT_TRUE(E().LoadScene(Level::NEXT_SCENE));
        CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level1"});
        Level1* played = Play();
        ASSERT_NE(played, nullptr);
        ASSERT_EQ(played->playMode(), PlayMode::Survive);
        for (int i = 0; i < c.eaten; ++i)
            played->player->Eat(10);
        const int32_t score = played->player->Score();
        played->PlayerKilledInSurviveMode();
        ASSERT_TRUE(FramesUntil([&] { return played->WinScreenShown(); }, 10));
        Frames(1);
        EXPECT_EQ(played->winTitle->text, "Run over");
        EXPECT_EQ(played->bestLabel->text, "Best score");
        ASSERT_TRUE(played->runScore->Owner().ActiveSelf());
        EXPECT_EQ(played->runScore->text, "Score: " + std::to_string(score));
        const LevelStats record = LevelResults::StatsOf("Level1");
        EXPECT_EQ(S().FindWithTag(Level::BEST_TIME_TAG)->GetComponent<platform::Text>()->text,
                  std::to_string(record.surviveMaxScore));
        // The server refuses 0: nothing is posted, and the log says so.
        EXPECT_EQ(platform::Log::Instance().Contains("SubmitScore skipped"), !c.posted);
    }
}

// Started with the developer aids on (`--debug`).
class Level1DebugTest : public Level1WinTest {
protected:
    Level1DebugTest() : Level1WinTest(platform::EngineConfig{.debugTools = true}) {}
};

TEST_F(Level1WinTest, APlayersHudHasNoDebugSwitch) {
    ASSERT_NE(Play(), nullptr);
    EXPECT_EQ(S().Find("DebugMode"), nullptr);
}

TEST_F(Level1DebugTest, TheDebugSwitchTurnsTheMapViewsGridDrawingOnAndOff) {
    Level1* played = Play();
    ASSERT_NE(played, nullptr);
    Level1& level = *played;
    const GridView& view = *level.gridView;
    platform::DebugDraw& debug = platform::RenderSystem::Of(E()).Debug();
    ASSERT_FALSE(view.isDebug);
    ASSERT_TRUE(debug.lines.empty());

    ClickOn("DebugMode");
    EXPECT_TRUE(level.debugMode->IsOn());
    EXPECT_TRUE(view.isDebug);
    EXPECT_TRUE(level.smallGridSpawner->isDebug);
    EXPECT_TRUE(level.largeGridSpawner->isDebug);
    EXPECT_FALSE(debug.lines.empty());
    EXPECT_NE(S().Find(GridView::SMALL_GRID_TEXT), nullptr);

    ClickOn("DebugMode");
    Frames(1);
    EXPECT_FALSE(level.debugMode->IsOn());
    EXPECT_FALSE(view.isDebug);
    EXPECT_FALSE(level.smallGridSpawner->isDebug);
    EXPECT_TRUE(debug.lines.empty());
    EXPECT_EQ(S().Find(GridView::SMALL_GRID_TEXT), nullptr);
}

// Share of the pixels in columns [x0, x1) and rows [y0, y1) (shares of the picture) within a
// small distance of `color`.
double ColorShare(const std::filesystem::path& png, platform::Color color, double x0, double x1, double y0,
                  double y1) {
    using platform::Color;
    return PixelShare(png, Near(Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 30),
                      {x0, x1, y0, y1});
}

// The region of the output where the text itself is drawn, in shares of the output.
Region TextRegion(platform::UiSystem& ui, const platform::Text& text, platform::Int2 screen) {
    const auto rect = ui.ScreenRectOf(text.Owner());
    const auto* transform = text.Owner().GetComponent<platform::RectTransform>();
    if (!rect || !transform || transform->CanvasRect().Size().x <= 0)
        return {0, 0, 0, 0};
    const float scale = static_cast<float>(rect->w) / transform->CanvasRect().Size().x;
    const platform::Vec2 extent = text.PreferredSize() * scale;
    const int column = static_cast<int>(text.alignment) % 3;
    const float left = column == 0   ? static_cast<float>(rect->x)
                       : column == 1 ? rect->x + (rect->w - extent.x) / 2
                                     : rect->x + rect->w - extent.x;
    const float top = rect->y + (rect->h - extent.y) / 2;
    return {left / screen.x, (left + extent.x) / screen.x, top / screen.y, (top + extent.y) / screen.y};
}

TEST_F(Level1WinTest, EveryHudTextReadsAgainstItsBackingInBothModes) {
    platform::RenderSystem& render = platform::RenderSystem::Of(E());
    render.SetBackend(std::make_unique<platform::SdlRenderBackend>(platform::Int2{1280, 720}));
    // With the profile's energy, so the energy bar's number is on the HUD too.
    E().Prefs().SetInt("PlayerEnergyValue", EnergyManager::MAX_ENERGY);
    S().CreateObject("EnergyManager").AddComponent<EnergyManager>();
    for (PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        SCOPED_TRACE(mode == PlayMode::Story ? "Story" : "Survive");
        ASSERT_TRUE(E().LoadScene(Level::NEXT_SCENE));
        CrossSceneParameters<LevelStart>::SetParam({mode, "Level1"});
        Level1* played = Play();
        ASSERT_NE(played, nullptr);
        // Past the first step, so the Survive points show; taken while they are up in full.
        for (int i = 0; i < 30; ++i)
            played->player->Eat(10);
        const auto* points = S().Find("Points")->GetComponent<platform::Animator>();
        if (mode == PlayMode::Survive)
            ASSERT_TRUE(FramesUntil(
                [&] { return points->IsInState("Pop") && points->NormalizedTime() >= 0.3f; }, 120));
        else
            Frames(90);
        render.CaptureNextFrame();
        Frames(1);
        const auto shot = dir.Path() / "hud.png";
        ASSERT_TRUE(render.SaveCapture(shot));
        int measured = 0;
        for (platform::Text* text : played->userInterface->GetComponentsInChildren<platform::Text>()) {
            // Button labels sit on their button's own colour.
            if (text->text.empty() || !text->IsActiveAndEnabled() ||
                text->Owner().GetComponentInParent<platform::Button>())
                continue;
            SCOPED_TRACE(text->Owner().Name() + " \"" + text->text + "\"");
            EXPECT_GT(text->backing.a, 0.0f) << "no backing";
            EXPECT_GE(LightOnMedianContrast(shot, TextRegion(Ui(), *text, {1280, 720})), 4.5);
            ++measured;
        }
        // The clock, the score, the five step numbers, the energy, and the points in Survive.
        EXPECT_GE(measured, mode == PlayMode::Story ? 8 : 9);
    }
}

TEST_F(Level1WinTest, TheWinPanelIsDrawnOverTheLevelWithTheRunsMedal) {
    platform::RenderSystem& render = platform::RenderSystem::Of(E());
    render.SetBackend(std::make_unique<platform::SdlRenderBackend>(platform::Int2{640, 360}));
    platform::Input::Of(E()).SetScreenSize(640, 360);
    screen = {640, 360};
    PlayerData::Instance().player.levels.Find("Level1")->currentState = LevelState::silver;

    Level1* played = Play();
    ASSERT_NE(played, nullptr);
    Level1& level = *played;
    // While the HUD is up, the score bar's first segment fills once its threshold is passed.
    level.player->Eat(10);
    Frames(60);
    const platform::Color fill{0.95f, 0.8f, 0.2f, 1.0f};
    render.CaptureNextFrame();
    Frames(1);
    const auto playing = dir.Path() / "playing.png";
    ASSERT_TRUE(render.SaveCapture(playing));
    EXPECT_GT(ColorShare(playing, fill, 0.085, 0.118, 0.07, 0.095), 0.8);

    // A slow win keeps the stored silver: the panel shows silver, not the bronze of the run.
    level.timeSpent = 700.0f;
    level.UpdateLevelData(level.LevelID(), level.NextLevelsIDs());
    level.ShowWinScreen();
    render.CaptureNextFrame();
    Frames(1);
    const auto won = dir.Path() / "won.png";
    ASSERT_TRUE(render.SaveCapture(won));
    // The medal art sits left of the centre, above the summary: a silver face, no gold or
    // bronze; the HUD under the panel is gone.
    const platform::Color silverFace{190 / 255.0f, 190 / 255.0f, 196 / 255.0f, 1.0f};
    const platform::Color goldFace{230 / 255.0f, 196 / 255.0f, 60 / 255.0f, 1.0f};
    const platform::Color bronzeFace{190 / 255.0f, 120 / 255.0f, 60 / 255.0f, 1.0f};
    EXPECT_GT(ColorShare(won, silverFace, 0.31, 0.38, 0.28, 0.38), 0.3);
    EXPECT_LT(ColorShare(won, goldFace, 0.31, 0.38, 0.28, 0.38), 0.02);
    EXPECT_LT(ColorShare(won, bronzeFace, 0.31, 0.38, 0.28, 0.38), 0.02);
    EXPECT_LT(ColorShare(won, fill, 0.085, 0.118, 0.07, 0.095), 0.05);
}

}  // namespace
}  // namespace rv::test
