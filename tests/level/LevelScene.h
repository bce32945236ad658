// A level scene built in code: a test level with its HUD root and clock, the intro panel with
// its loading indicator, a tutorial per play mode on request, and the win screen with its
// continue button and best-time text.
#pragma once

#include <string>
#include <vector>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PlayerData.h"
#include "support/TestEngine.h"
#include "ui/IntroCanvas.h"
#include "ui/Tutorial.h"

namespace rv::test {

class RunLevel : public platform::ComponentOf<RunLevel, Level> {
public:
    std::string LevelID() const override { return id; }
    std::string LeaderboardID() const override { return "Stage1"; }
    std::vector<std::string> NextLevelsIDs() const override { return {"Level2", "NoSuchLevel"}; }
    void OnReady() override {
        Level::OnReady();
        ++readyCalls;
    }
    std::string id = "Level1";
    int readyCalls = 0;
};

class LevelScene : public EngineTest {
protected:
    LevelScene() { CrossSceneParameters<LevelStart>::RemoveParam(); }

    struct Options {
        bool intro = true;
        bool storyTutorial = false;
        bool surviveTutorial = false;
        // Pre-computations the level waits for; 0: none.
        int preCacheJobs = 0;
    };

    // Builds the scene and runs its first frame (the level's scene start).
    void Build(const Options& options) {
        intro = nullptr;
        loading = nullptr;
        storyTutorial = surviveTutorial = nullptr;
        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<RunLevel>();
        level->spawnerPreCacheJobs = options.preCacheJobs;

        hud = &S().CreateObject("HUD");
        clock = &hud->CreateChild("Clock").AddComponent<platform::Text>();
        level->userInterface = *hud;
        level->timeCounter = *clock;

        if (options.intro) {
            platform::GameObject& panel = S().CreateObject("Intro");
            panel.SetActive(false);
            intro = &panel.AddComponent<IntroCanvas>();
            loading = &panel.CreateChild("Loading");
            intro->loading = *loading;
            level->loadingScreen = *intro;
        }
        if (options.storyTutorial)
            level->storyTutorial = storyTutorial =
                &S().CreateObject("StoryTutorial").AddComponent<Tutorial>();
        if (options.surviveTutorial)
            level->surviveTutorial = surviveTutorial =
                &S().CreateObject("SurviveTutorial").AddComponent<Tutorial>();

        win = &S().CreateObject("Win");
        win->SetActive(false);
        next = &win->CreateChild("Continue").AddComponent<platform::Button>();
        platform::GameObject& best = win->CreateChild("Best");
        best.SetTag(Level::BEST_TIME_TAG);
        bestTime = &best.AddComponent<platform::Text>();
        level->winScreen = *win;
        level->nextLevel = *next;
        Frames(1);
    }

    // Closes the intro and runs until its close callbacks have run.
    void CloseIntro() {
        intro->Close();
        Frames(70);
    }

    // Scene start, intro closed: the run is going.
    void StartRun(PlayMode mode) {
        if (mode == PlayMode::Survive)
            CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level1"});
        Build({});
        Frames(1);
        CloseIntro();
        ASSERT_TRUE(level->IsReady());
    }

    PlayerInfo& Profile() { return PlayerData::Instance().player; }
    float TimeScale() { return E().GetTime().TimeScale(); }

    platform::GameObject* levelObject = nullptr;
    RunLevel* level = nullptr;
    platform::GameObject* hud = nullptr;
    platform::Text* clock = nullptr;
    IntroCanvas* intro = nullptr;
    platform::GameObject* loading = nullptr;
    Tutorial* storyTutorial = nullptr;
    Tutorial* surviveTutorial = nullptr;
    platform::GameObject* win = nullptr;
    platform::Button* next = nullptr;
    platform::Text* bestTime = nullptr;
};

}  // namespace rv::test
