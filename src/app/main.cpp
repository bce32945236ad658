// Ravenous: options, the window, the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/video/Window.h"

using namespace rv;

namespace {

constexpr float HEADLESS_FRAME = 1.0f / 60.0f;

int Run(const app::CommandLine& options) {
    platform::EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed;
    config.dataDir = options.dataDir;
    config.settingsFile = options.settingsFile;
    platform::Engine engine(config);
    app::RegisterGameScenes(engine);
    engine.LoadScene(app::START_SCENE);

    if (options.headless) {
        const int frames = options.frames.value_or(1);
        engine.RunFrames(frames, HEADLESS_FRAME);
        engine.Prefs().Flush();
        platform::Log::Info("Ran " + std::to_string(frames) + " frames");
        return 0;
    }

    platform::Window window("Ravenous", 1280, 720);
    if (!window.IsOpen()) return 1;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!window.PumpEvents()) break;
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Step(dt);
        window.Clear(24, 32, 24);
        window.Present();
    }
    engine.Prefs().Flush();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine options;
    if (auto error = app::CommandLine::Parse(args, options)) {
        std::fprintf(stderr, "ravenous: %s\n%s", error->c_str(), app::CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(app::CommandLine::Usage(), stdout);
        return 0;
    }
    try {
        int code = Run(options);
        SDL_Quit();
        return code;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ravenous stopped: ") + e.what());
        return 1;
    }
}
