// The pause screen of a level built from its scene file: opened by its button, Escape or a
// controller's Start while the run is under way and by nothing else; the clock stands still
// while it shows; start over and exit.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level1.h"
#include "levels/LevelPlayTest.h"
#include "levels/LevelSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "player/PlayerSpeedEffect.h"
#include "ui/IntroCanvas.h"
#include "ui/PauseScreen.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Input;

class LevelPauseTest : public LevelPlayTest {
protected:
    void ControllerButton(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        Input::Of(E()).Push(e);
        Frames(1);
    }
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

TEST_F(LevelPauseTest, TheHudKeepsItsLayoutAtEachScreenShape) {
    // 16:9, 4:3 and 21:9.
    for (platform::Int2 size :
         {platform::Int2{1280, 720}, platform::Int2{960, 720}, platform::Int2{1680, 720}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        SetScreen(size);
        ASSERT_NE(Play(), nullptr);
        const char* pieces[] = {"TimeCounter", "ProgressBar", "PauseButton", "Joystick"};
        std::vector<platform::ScreenRect> rects;
        for (const char* name : pieces) {
            SCOPED_TRACE(name);
            GameObject* o = S().Find(name);
            ASSERT_NE(o, nullptr);
            const auto rect = Ui().ScreenRectOf(*o);
            ASSERT_TRUE(rect && !rect->Empty());
            EXPECT_GE(rect->x, 0.0f);
            EXPECT_GE(rect->y, 0.0f);
            EXPECT_LE(rect->Right(), static_cast<float>(size.x));
            EXPECT_LE(rect->Bottom(), static_cast<float>(size.y));
            rects.push_back(*rect);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_TRUE(platform::ScreenRect::Intersect(rects[i], rects[j]).Empty())
                    << pieces[i] << " overlaps " << pieces[j];
    }
}

TEST_F(LevelPauseTest, TheScoreBarFlashesTheSegmentAboutToFillAndBlinksWhileTheMaximumIsHeld) {
    Level1* level = Play();
    ASSERT_NE(level, nullptr);
    auto shown = [&](const std::string& path) {
        GameObject* o = S().Find("ProgressBar");
        for (size_t start = 0, end; o && start <= path.size(); start = end + 1) {
            end = std::min(path.find('/', start), path.size());
            o = o->FindChild(path.substr(start, end - start));
        }
        const auto* image = o ? o->GetComponent<platform::Image>() : nullptr;
        return image && image->IsActiveAndEnabled();
    };
    EXPECT_FALSE(shown("Level1/Flash"));
    level->player->Eat(10);
    EXPECT_TRUE(FramesUntil([&] { return shown("Level1/Flash"); }, 5));
    EXPECT_TRUE(FramesUntil([&] { return !shown("Level1/Flash"); }, 30)) << "the flash ends";
    EXPECT_FALSE(shown("Glow"));
    while (!level->player->hasReachedMaxScore())
        level->player->Eat(10);
    EXPECT_TRUE(FramesUntil([&] { return shown("Glow"); }, 10));
    EXPECT_TRUE(FramesUntil([&] { return !shown("Glow"); }, 40)) << "it blinks";
    EXPECT_TRUE(FramesUntil([&] { return shown("Glow"); }, 40));
}

TEST_F(LevelPauseTest, AnEffectsNameShowsForAMomentWhileItsIconStaysAsLongAsTheEffect) {
    Level1* level = Play();
    ASSERT_NE(level, nullptr);
    GameObject* panel = S().Find("PlayerEffectsPanel");
    ASSERT_NE(panel, nullptr);
    auto labelShown = [&] {
        const auto* label = panel->FindChild("label")->GetComponent<platform::TextRenderer>();
        return label->IsActiveAndEnabled() && !label->text.empty();
    };
    auto iconShown = [&] {
        for (auto* icon : panel->FindChild("icons")->GetComponentsInChildren<platform::SpriteRenderer>())
            if (icon->IsActiveAndEnabled())
                return true;
        return false;
    };
    EXPECT_FALSE(labelShown());
    // A slow that lasts the whole run, as Level5-1's does.
    level->player->EffectsManager().AddEffect(std::make_unique<PlayerSpeedEffect>(1000.0f, -30.0f, "zone"),
                                              false);
    EXPECT_TRUE(FramesUntil(labelShown, 5));
    EXPECT_TRUE(FramesUntil([&] { return !labelShown(); }, 60 * 3)) << "the name makes way";
    Frames(30);
    EXPECT_FALSE(labelShown());
    EXPECT_TRUE(iconShown()) << "the icon stays while the effect lasts";
}

TEST_F(LevelPauseTest, ThePanelsButtonsAreReachedByKeysAndByAController) {
    struct Way {
        const char* name;
        std::function<void()> open, down, confirm;
    };
    const Way ways[] = {
        {"keyboard", [&] { Key(SDL_SCANCODE_ESCAPE); }, [&] { Key(SDL_SCANCODE_DOWN); },
         [&] { Key(SDL_SCANCODE_RETURN); }},
        {"controller", [&] { ControllerButton(SDL_CONTROLLER_BUTTON_START); },
         [&] { ControllerButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN); },
         [&] { ControllerButton(SDL_CONTROLLER_BUTTON_A); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NE(Play(), nullptr);
        way.open();
        ASSERT_TRUE(Pause().IsShown());
        // Only the panel's buttons take the focus while it shows.
        platform::Selectable* target = Pause().btnExitToMenu.Get();
        for (int i = 0; i < 6 && Ui().Focused() != target; ++i) {
            way.down();
            ASSERT_NE(Ui().Focused(), nullptr);
            const platform::Selectable* f = Ui().Focused();
            EXPECT_TRUE(f == Pause().btnClose.Get() || f == Pause().btnStartOver.Get() || f == target);
        }
        ASSERT_EQ(Ui().Focused(), target);
        way.confirm();
        ASSERT_TRUE(FramesUntil([&] { return S().Find(MENU_STUB) != nullptr; }, 60));
    }
}

}  // namespace
}  // namespace rv::test
