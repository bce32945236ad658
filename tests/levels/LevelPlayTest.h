// A level scene loaded as the game loads it ("Level1" from its scene file), confirmed through
// its intro and its tutorial by clicks, and driven by clicks on named objects and keys.
#pragma once

#include <SDL_events.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level1.h"
#include "levels/LevelSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "ui/IntroCanvas.h"
#include "ui/PauseScreen.h"
#include "ui/UiTest.h"

namespace rv::test {

class LevelPlayTest : public UiTest {
protected:
    static constexpr const char* MENU_STUB = "InitialScreenStub";

    LevelPlayTest() {
        CrossSceneParameters<LevelStart>::RemoveParam();
        E().RegisterScene(PauseScreen::EXIT_SCENE, [](platform::Scene& s) { s.CreateObject(MENU_STUB); });
        E().RegisterScene("Level1",
                          [](platform::Scene& s) { LevelSceneLoader::Build(s, "scenes/Level1.json"); });
    }
    ~LevelPlayTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    // A press and release on the centre of the named object as it is on screen.
    void ClickOn(const std::string& name) {
        platform::GameObject* o = S().Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto rect = Ui().ScreenRectOf(*o);
        ASSERT_TRUE(rect && !rect->Empty()) << name << " is not on screen";
        Click({rect->x + rect->w / 2, rect->y + rect->h / 2});
    }
    void Key(SDL_Scancode k) {
        platform::Input::Of(E()).PushKey(k, true);
        Frames(1);
        platform::Input::Of(E()).PushKey(k, false);
        Frames(1);
    }
    Level1* Loaded() {
        platform::GameObject* o = S().Find("Level");
        return o ? o->GetComponent<Level1>() : nullptr;
    }
    // Loaded as the active scene in `mode` and confirmed through the intro; null when it does
    // not get that far.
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
        if (!FramesUntil([&] { return !level->loadingScreen->Owner().ActiveSelf(); }, 180))
            return nullptr;
        ClickOn("TutorialClose");
        return FramesUntil([&] { return level->IsReady(); }, 120) ? level : nullptr;
    }
    PauseScreen& Pause() { return *S().Find("PauseScreen")->GetComponent<PauseScreen>(); }
};

}  // namespace rv::test
