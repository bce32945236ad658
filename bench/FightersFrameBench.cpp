// The wall-clock cost of one simulated frame of the fighters' arena: each fighting family
// (spike throwers, the skunk, guards, wolves, giants, horsemen) running its cycle against a
// stand-in of its own, once and ten times over. Reports the median, 99th percentile and
// largest frame; the time column is the mean.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Stats.h"
#include "levels/FightersScene.h"
#include "npc/NPC.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr float FRAME = 1.0f / 60.0f;
// Two seconds of play before measuring: every family is into its first cycle.
constexpr int WARM_UP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 1200;

void FightersFrame(benchmark::State& state) {
    const int lineups = static_cast<int>(state.range(0));
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Log::Instance().SetEcho(false);
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("ravenous-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dataDir);
    {
        platform::EngineConfig config;
        config.headless = true;
        config.dataDir = dataDir;
        platform::Engine engine(config);
        platform::RenderSystem::Of(engine).SetBackend(
            std::make_unique<platform::NullRenderBackend>(platform::Int2{1280, 720}, false));
        engine.RegisterScene(FIGHTERS_SCENE,
                             [lineups](platform::Scene& scene) { BuildFightersScene(scene, lineups); });
        if (!engine.LoadScene(FIGHTERS_SCENE)) {
            bench::Failed(state, "the arena did not load");
        } else {
            engine.RunFrames(WARM_UP_FRAMES, FRAME);
            std::vector<double> frames;
            frames.reserve(MEASURED_FRAMES);
            for (auto _ : state) {
                const Clock::time_point t0 = Clock::now();
                engine.Step(FRAME);
                const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
                frames.push_back(seconds);
                state.SetIterationTime(seconds);
            }
            bench::ReportSpread(state, frames);
            state.counters["fighters"] = static_cast<double>(engine.FindObjectsOfType<NPC>().size());
        }
    }
    platform::Log::Instance().Clear();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace

BENCHMARK(FightersFrame)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("lineups")
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
