// Ravenous: options, the window, the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameScenes.h"
#include "app/InputScript.h"
#include "app/MapViewerScene.h"
#include "app/ScriptedKeys.h"
#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "level/LevelTable.h"
#include "levels/LevelSceneLoader.h"
#include "net/DeviceToken.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/locale/Localization.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/video/Window.h"
#include "profile/PlayerData.h"

using namespace rv;

namespace {

// Headless frames advance by this fixed step and not by measured time, so 120 frames are two
// seconds of game time however fast they run.
constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
constexpr double TARGET_FRAME = 1.0 / 60.0;

// An empty file name means no screenshot was asked for and counts as success, so callers can turn
// the result straight into the exit code.
bool SaveScreenshot(platform::RenderSystem& render, const std::string& file) {
    if (file.empty())
        return true;
    if (!render.SaveCapture(file))
        return false;
    platform::Log::Info("Screenshot written to " + file);
    return true;
}

int Run(const app::CommandLine& options) {
    app::ScriptedKeys keys;
    if (auto error = keys.Parse(options.keys)) {
        std::fprintf(stderr, "ravenous: --keys: %s\n", error->c_str());
        return 2;
    }
    app::InputScript script;
    if (!options.input.empty())
        if (auto error = script.Load(options.input)) {
            std::fprintf(stderr, "ravenous: --input: %s\n", error->c_str());
            return 2;
        }
    platform::EngineConfig config;
    config.headless = options.headless;
    config.seed = options.seed;
    if (options.workers)
        config.workers = *options.workers;
    config.dataDir = options.dataDir;
    config.settingsFile = options.settingsFile;
    config.debugTools = options.debug;
    // Made before the engine so that it outlives the textures the renderer made on it.
    std::unique_ptr<platform::Window> window;
    if (!options.headless) {
        window = std::make_unique<platform::Window>("Ravenous", options.width, options.height);
        if (!window->IsOpen())
            return 1;
    }
    platform::Engine engine(config);
    // Input first: it is read at the start of every frame, before anything uses it.
    platform::Input& input = platform::Input::Of(engine);
    platform::Assets::Of(engine);
    platform::AudioSystem::Of(engine);
    platform::RenderSystem& render = platform::RenderSystem::Of(engine);
    app::RegisterGameScenes(engine);
    if (!options.language.empty() && !platform::Localization::Of(engine).SetLanguage(options.language))
        return 2;
    std::string first = options.scene.empty() ? app::START_SCENE : options.scene;
    // What the level selection would hand over; a level without a record plays Story.
    if (options.survive)
        CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, options.scene});
    // As the character selection does: the choice is stored in the profile the level reads.
    if (options.character) {
        PlayerData& profile = PlayerData::Instance();
        if (!profile.IsLoaded())
            profile.LoadFromCache(DeviceToken::Get());
        profile.player.currentCharacter = static_cast<CharacterID>(*options.character);
        profile.Save();
    }
    if (!options.map.empty()) {
        app::RegisterMapViewerScene(engine, options.map, options.debugGrid);
        first = app::MAP_VIEWER_SCENE;
    }
    // A level whose scene file is not there yet would open an empty scene.
    if (LevelTable::Find(first) && !LevelSceneLoader::HasSceneFile(engine, first)) {
        platform::Log::Error("The level " + first + " has no scene file: " +
                             LevelSceneLoader::SceneAddress(first) + " is not under the assets folder");
        return 1;
    }
    // A map that does not load has been logged by the viewer; there is nothing to show.
    auto loadFirst = [&] {
        return engine.LoadScene(first) && (options.map.empty() || app::HasLoadedMap(engine));
    };

    if (options.headless) {
        // Pixels only when a screenshot is wanted; otherwise nothing is drawn at all.
        const platform::Int2 size{options.width, options.height};
        const bool pictures = !options.screenshot.empty() || script.HasScreenshots();
        if (!pictures)
            render.SetBackend(std::make_unique<platform::NullRenderBackend>(size, false));
        else
            render.SetBackend(std::make_unique<platform::SdlRenderBackend>(size));
        // The frames before the last are never seen.
        render.drawOnlyCapturedFrames = !options.drawEveryFrame;
        if (!loadFirst())
            return 1;
        const int frames = options.frames.value_or(1);
        std::optional<app::Autopilot> autopilot;
        if (!options.autopilot.empty())
            autopilot.emplace(options.autopilot, options.scene, options.autopilotSeed);
        for (int i = 0; i < frames; ++i) {
            keys.Apply(input, i);
            // The bot's input becomes script steps of this frame, so a replay pushes the same.
            if (autopilot)
                autopilot->Decide(engine, i, script);
            script.Apply(engine, i);
            const std::vector<std::string> shots = script.TakeScreenshots();
            if (!shots.empty() || (i == frames - 1 && !options.screenshot.empty()))
                render.CaptureNextFrame();
            engine.Step(HEADLESS_FRAME);
            for (const std::string& shot : shots)
                if (!SaveScreenshot(render, shot))
                    return 1;
            if (engine.QuitRequested()) {
                platform::Log::Info("Quit after frame " + std::to_string(i + 1));
                break;
            }
        }
        engine.Prefs().Flush();
        platform::Log::Info("Ran " + std::to_string(frames) + " frames");
        if (autopilot) {
            if (auto error = autopilot->Save()) {
                platform::Log::Error("Autopilot: " + *error);
                return 1;
            }
            platform::Log::Info(std::string("Autopilot: ") + (autopilot->Won() ? "won, " : "no win, ") +
                                "script written to " + options.autopilot);
        }
        return SaveScreenshot(render, options.screenshot) ? 0 : 1;
    }

    render.SetBackend(std::make_unique<platform::SdlRenderBackend>(*window));
    if (!loadFirst())
        return 1;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        auto start = Clock::now();
        float dt = std::chrono::duration<float>(start - last).count();
        last = start;
        platform::Int2 size = window->Size();
        input.SetScreenSize(size.x, size.y);
        keys.Apply(input, frame);
        script.Apply(engine, frame);
        if (!options.screenshot.empty())
            render.CaptureNextFrame();
        engine.Step(dt);
        if (input.QuitRequested() || engine.QuitRequested())
            break;
        if (input.GetKeyDown(SDL_SCANCODE_F11))
            window->ToggleFullscreen();
        // Vsync usually paces the loop; this keeps it near 60 fps where there is none.
        auto spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (spent < TARGET_FRAME)
            std::this_thread::sleep_for(std::chrono::duration<double>(TARGET_FRAME - spent));
    }
    engine.Prefs().Flush();
    return SaveScreenshot(render, options.screenshot) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine options;
    if (auto error = app::CommandLine::Parse(args, options)) {
        std::fprintf(stderr, "ravenous: %s\n%s", error->c_str(), app::CommandLine::Usage());
        return 2;
    }
    // Requested help goes to standard output with code 0, while the usage text after a bad option
    // goes to the error stream with code 2.
    if (options.help) {
        std::fputs(app::CommandLine::Usage(), stdout);
        return 0;
    }
    try {
        // The window and engine are locals of Run and are gone once it returns, so SDL shuts down
        // after them.
        int code = Run(options);
        SDL_Quit();
        return code;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ravenous stopped: ") + e.what());
        return 1;
    }
}
