// Level1 as the game opens it, for the benchmarks: an engine (headless unless told) on a scratch
// data folder, the "Level1" scene registered as the app does (profile from this device's cache,
// then the scene file), and the steps from the scene start to a running level.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "levels/Level1.h"
#include "levels/LevelSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "ui/IntroCanvas.h"
#include "ui/Tutorial.h"

namespace rv::bench {

class Level1Session {
public:
    static constexpr const char* SCENE = "Level1";
    static constexpr float FRAME = 1.0f / 60.0f;

    // `headless`: worker results are released in the order their work began, as in tests and
    // --headless runs; otherwise as they come, as in a window. `drawnSize` non-zero: frames are
    // drawn offscreen at that size on SDL's software renderer, as on a machine without a GPU.
    // `scene`: another level scene started the same way (the free-roaming levels' start).
    explicit Level1Session(bool headless = true, platform::Int2 drawnSize = {0, 0}, std::string scene = SCENE)
        : scene(std::move(scene)) {
        // No window and no sound card here: without these, opening sound would be timed too.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::Log::Instance().SetEcho(false);
        platform::Log::Instance().Clear();
        dataDir = std::filesystem::temp_directory_path() /
                  ("ravenous-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir);
        platform::EngineConfig config;
        config.headless = headless;
        config.dataDir = dataDir;
        engine = std::make_unique<platform::Engine>(config);
        if (drawnSize.x > 0 && drawnSize.y > 0)
            platform::RenderSystem::Of(*engine).SetBackend(
                std::make_unique<platform::SdlRenderBackend>(drawnSize));
        else
            // As `ravenous --headless` runs: no pictures, so no drawing.
            platform::RenderSystem::Of(*engine).SetBackend(
                std::make_unique<platform::NullRenderBackend>(platform::Int2{1280, 720}, false));
        LevelSceneLoader::Register(*engine, this->scene);
    }
    ~Level1Session() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    Level1Session(const Level1Session&) = delete;
    Level1Session& operator=(const Level1Session&) = delete;

    platform::Engine& E() { return *engine; }
    Level1* Level() const {
        platform::GameObject* o = engine->ActiveScene().Find("Level");
        return o ? o->GetComponent<Level1>() : nullptr;
    }

    // The session's level, whatever its class.
    rv::Level* AnyLevel() const {
        platform::GameObject* o = engine->ActiveScene().Find("Level");
        return o ? o->GetComponent<rv::Level>() : nullptr;
    }

    bool Load() { return engine->LoadScene(scene) && AnyLevel() != nullptr; }

    // The level has hidden the intro's loading indicator: the intro's confirm now starts the run.
    bool IntroConfirmable() const {
        const rv::Level* level = AnyLevel();
        const IntroCanvas* intro = level ? level->loadingScreen.Get() : nullptr;
        const platform::GameObject* loading = intro ? intro->loading.Get() : nullptr;
        return loading && !loading->ActiveSelf();
    }

    // Steps frames until `done` holds; the frames run, or -1 after `maxFrames`.
    template <class Done>
    int StepUntil(Done done, int maxFrames) {
        for (int frames = 0; frames < maxFrames; ++frames) {
            if (done())
                return frames;
            engine->Step(FRAME);
        }
        return done() ? maxFrames : -1;
    }

    // Confirms the intro and steps until the run has started.
    bool ConfirmAndRun(int maxFrames) {
        rv::Level* level = AnyLevel();
        if (!level || !level->loadingScreen)
            return false;
        level->loadingScreen->Close();
        // Read at once: the run starts as the intro closes.
        if (Tutorial* tutorial = level->TutorialScreen())
            tutorial->Close();
        return StepUntil([&] { return level->IsReady(); }, maxFrames) >= 0;
    }

private:
    std::string scene;
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace rv::bench
