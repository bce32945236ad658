// Every state of a level's screen as the game draws it, in both languages, against committed
// pictures: playing, paused, the Story win and the end of a Survive run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "levels/LevelPlayTest.h"
#include "platform/locale/Localization.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "player/Player.h"
#include "support/ImageCompare.h"

namespace rv::test {
namespace {

class HudScreenshotTest : public LevelPlayTest {
protected:
    HudScreenshotTest() {
        platform::RenderSystem::Of(E()).SetBackend(std::make_unique<platform::SdlRenderBackend>(SIZE));
        platform::Input::Of(E()).SetScreenSize(SIZE.x, SIZE.y);
        screen = SIZE;
        // The win panel itself, not the first win's pages over it (they have pictures of their own).
        E().Prefs().SetInt("Level1_Tutorial_Completed", 1);
    }
    void ExpectPicture(const std::string& name) {
        platform::RenderSystem& render = platform::RenderSystem::Of(E());
        render.CaptureNextFrame();
        Frames(1);
        const auto shot = dir.Path() / (name + ".png");
        ASSERT_TRUE(render.SaveCapture(shot));
        ExpectMatchesReference(shot, name + ".png");
    }
    static constexpr platform::Int2 SIZE{640, 360};
};

TEST_F(HudScreenshotTest, EveryStateInEveryLanguageMatchesItsPicture) {
    struct Case {
        const char* name;
        PlayMode mode;
        // Brings the run from its first frames to the state.
        std::function<void(Level1&)> reach;
    };
    const Case cases[] = {
        {"hud_play", PlayMode::Story, [](Level1& l) { l.player->Eat(10); }},
        {"hud_pause", PlayMode::Story, [this](Level1&) { ClickOn("PauseButton"); }},
        {"hud_win", PlayMode::Story,
         [](Level1& l) {
             l.UpdateLevelData(l.LevelID(), l.NextLevelsIDs());
             l.ShowWinScreen();
         }},
        {"hud_survive_end", PlayMode::Survive,
         [](Level1& l) {
             for (int i = 0; i < 25; ++i)
                 l.player->Eat(10);
             l.PlayerKilledInSurviveMode();
         }},
    };
    for (const char* language : {"en", "ru"}) {
        ASSERT_TRUE(platform::Localization::Of(E()).SetLanguage(language));
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + "_" + language;
            SCOPED_TRACE(name);
            Level1* level = Play(c.mode);
            ASSERT_NE(level, nullptr);
            Frames(30);
            c.reach(*level);
            Frames(30);
            ExpectPicture(name);
        }
    }
}

}  // namespace
}  // namespace rv::test
