// The pause screen of a level built from its scene file: opened by its button, Escape or a
// controller's Start while the run is under way and by nothing else; the clock stands still
// while it shows; start over and exit.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <functional>
#include <string>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level1.h"
#include "levels/LevelSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "ui/IntroCanvas.h"
#include "ui/PauseScreen.h"
#include "ui/UiTest.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Input;

constexpr const char* MENU_STUB = "InitialScreenStub";

class LevelPauseTest : public UiTest {
protected:
    LevelPauseTest() {
        CrossSceneParameters<LevelStart>::RemoveParam();
        E().RegisterScene(PauseScreen::EXIT_SCENE, [](platform::Scene& s) { s.CreateObject(MENU_STUB); });
        E().RegisterScene("Level1",
                          [](platform::Scene& s) { LevelSceneLoader::Build(s, "scenes/Level1.json"); });
    }
    ~LevelPauseTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    void ClickOn(const std::string& name) {
        GameObject* o = S().Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto rect = Ui().ScreenRectOf(*o);
        ASSERT_TRUE(rect && !rect->Empty()) << name << " is not on screen";
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }
    void Key(SDL_Scancode k) {
        Input::Of(E()).PushKey(k, true);
        Frames(1);
        Input::Of(E()).PushKey(k, false);
        Frames(1);
    }
    void ControllerButton(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        Input::Of(E()).Push(e);
        Frames(1);
    }
    Level1* Loaded() {
        GameObject* o = S().Find("Level");
        return o ? o->GetComponent<Level1>() : nullptr;
    }
    // Loaded as the active scene and confirmed through the intro; null when it does not get
    // that far.
    Level1* Play(PlayMode mode = PlayMode::Story) {
        CrossSceneParameters<LevelStart>::SetParam({mode, "Level1"});
        if (!E().LoadScene("Level1"))
            return nullptr;
        return Confirm();
    }
    Level1* Confirm() {
        Level1* level = Loaded();
        if (!level || !FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }, 600))
            return nullptr;
        ClickOn("Confirm");
        // Then the tutorial, once the intro has made way for it.
        if (!FramesUntil([&] { return !level->loadingScreen->Owner().ActiveSelf(); }, 120))
            return nullptr;
        ClickOn("TutorialClose");
        return FramesUntil([&] { return level->IsReady(); }, 120) ? level : nullptr;
    }
    PauseScreen& Pause() { return *S().Find("PauseScreen")->GetComponent<PauseScreen>(); }
    bool PanelShown() { return Pause().panel->ActiveSelf(); }
    bool OpenButtonShown() { return Pause().btnOpen->Owner().ActiveSelf(); }
};

TEST_F(LevelPauseTest, EachWayOfOpeningStopsTheClockAndClosingGivesBackTheRateBefore) {
    Level1* level = Play();
    ASSERT_NE(level, nullptr);
    struct Way {
        const char* name;
        std::function<void()> open, close;
    };
    const Way ways[] = {
        {"buttons", [&] { ClickOn("PauseButton"); }, [&] { ClickOn("Resume"); }},
        {"Escape", [&] { Key(SDL_SCANCODE_ESCAPE); }, [&] { Key(SDL_SCANCODE_ESCAPE); }},
        {"controller Start", [&] { ControllerButton(SDL_CONTROLLER_BUTTON_START); },
         [&] { ControllerButton(SDL_CONTROLLER_BUTTON_B); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A slowed clock stays slowed after the pause.
        E().GetTime().SetTimeScale(0.5f);
        way.open();
        ASSERT_TRUE(Pause().IsShown());
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
        EXPECT_FALSE(OpenButtonShown());
        const float before = level->timeSpent;
        Frames(30);
        EXPECT_EQ(level->timeSpent, before);
        way.close();
        EXPECT_FALSE(Pause().IsShown());
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(E().GetTime().TimeScale(), 0.5f);
        EXPECT_TRUE(OpenButtonShown());
    }
}

TEST_F(LevelPauseTest, NothingOpensItBeforeTheRunStartsOrOnceTheWinScreenShows) {
    CrossSceneParameters<LevelStart>::SetParam({PlayMode::Story, "Level1"});
    ASSERT_TRUE(E().LoadScene("Level1"));
    Frames(2);
    // On the intro panel.
    Key(SDL_SCANCODE_ESCAPE);
    Pause().Show();
    EXPECT_FALSE(Pause().IsShown());

    Level1* level = Confirm();
    ASSERT_NE(level, nullptr);
    level->ShowWinScreen();
    Frames(1);
    Key(SDL_SCANCODE_ESCAPE);
    ControllerButton(SDL_CONTROLLER_BUTTON_START);
    Pause().Show();
    EXPECT_FALSE(Pause().IsShown());
    EXPECT_FALSE(PanelShown());
    // The run stays stopped behind the win screen.
    EXPECT_EQ(E().GetTime().TimeScale(), 0.0f);
}

TEST_F(LevelPauseTest, StartingOverASurviveRunOpensItInSurviveWithTheClockRunning) {
    Level1* level = Play(PlayMode::Survive);
    ASSERT_NE(level, nullptr);
    Frames(60);
    ClickOn("PauseButton");
    ASSERT_TRUE(Pause().IsShown());
    ClickOn("StartOver");
    EXPECT_FALSE(Pause().btnStartOver->interactable);
    // A second press during the delay changes nothing.
    ClickOn("ExitToMenu");
    const platform::Handle<Level1> old(level);
    ASSERT_TRUE(FramesUntil([&] { return !old.Get() && Loaded(); }, 60));
    EXPECT_EQ(S().Find(MENU_STUB), nullptr);
    Level1* again = Confirm();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->playMode(), PlayMode::Survive);
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
    Frames(30);
    EXPECT_GT(again->timeSpent, 0.4f);
}

TEST_F(LevelPauseTest, ExitGoesToTheStartScreenWithTheClockRunning) {
    ASSERT_NE(Play(), nullptr);
    Key(SDL_SCANCODE_ESCAPE);
    ClickOn("ExitToMenu");
    ASSERT_TRUE(FramesUntil([&] { return S().Find(MENU_STUB) != nullptr; }, 60));
    EXPECT_EQ(E().GetTime().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace rv::test
