// The wall-clock cost of one simulated frame of Level1 once the run is going (intro confirmed,
// pre-computed creatures out, spawners on), with the level's line-up and with ten times as many
// creatures (the crowd of Level1Crowd.h: the spawners keep ten times the line-up, and the extra
// creatures start out at once).
// Drawn 1 draws each frame at 1280 x 720 offscreen on SDL's software renderer, as a machine
// without a GPU does; drawn 2 does the same with every tile drawn on its own (the reference). Reports the
// median, 99th percentile and maximum frame on the main thread, and the CPU time worker threads spent during
// each frame; the time column is the mean. Never ends in an error result (Google Benchmark 1.7.1 aborts on
// one within repetitions): a run that could not be set up shows as the counter `failed`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "Level1Crowd.h"
#include "Level1Session.h"
#include "Stats.h"
#include "platform/render/TileChunkCache.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int START_FRAMES = 20000;
// Two seconds of play before measuring: every creature is out and moving.
constexpr int WARM_UP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Level1Frame(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const bool drawn = state.range(1) != 0;
    platform::TileChunkCache::enabled = state.range(1) != 2;
    struct Restore {
        ~Restore() { platform::TileChunkCache::enabled = true; }
    } restore;
    bench::Level1Session session(true, drawn ? platform::Int2{1280, 720} : platform::Int2{0, 0});
    if (!session.Load() || session.StepUntil([&] { return session.IntroConfirmable(); }, START_FRAMES) < 0 ||
        !session.ConfirmAndRun(START_FRAMES))
        return bench::Failed(state, "Level1 did not start its run");
    Level1& level = *session.Level();
    if (factor > 1 && !bench::PutOutCrowd(session, factor, 0))
        return bench::Failed(state, "the line-up could not be multiplied");
    session.E().RunFrames(WARM_UP_FRAMES, bench::Level1Session::FRAME);
    const size_t creatures = bench::LiveCreatures(session.E());

    std::vector<double> frames, workers;
    frames.reserve(MEASURED_FRAMES);
    workers.reserve(MEASURED_FRAMES);
    for (auto _ : state) {
        const double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const Clock::time_point t0 = Clock::now();
        session.E().Step(bench::Level1Session::FRAME);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
        workers.push_back(std::max(0.0, CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0 - mainCpu));
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    bench::ReportSpread(state, frames);
    bench::ReportSpread(state, workers, "workers_");
    state.counters["run_ended"] = level.WinScreenShown() ? 1 : 0;
    state.counters["creatures_at_start"] = static_cast<double>(creatures);
    state.counters["creatures_at_end"] = static_cast<double>(bench::LiveCreatures(session.E()));
}

// One frame of each free-roaming level after the meadow with its own line-up, not drawn.
void FreeRoamingFrame(benchmark::State& state) {
    static const std::vector<std::string> levels{"Level3", "Level3-1", "Level4", "Level5", "Level5-1"};
    const std::string& scene = levels.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(scene);
    bench::Level1Session session(true, {0, 0}, scene);
    if (!session.Load() || session.StepUntil([&] { return session.IntroConfirmable(); }, START_FRAMES) < 0 ||
        !session.ConfirmAndRun(START_FRAMES))
        return bench::Failed(state, "the level did not start its run");
    session.E().RunFrames(WARM_UP_FRAMES, bench::Level1Session::FRAME);
    const size_t creatures = bench::LiveCreatures(session.E());
    std::vector<double> frames;
    frames.reserve(MEASURED_FRAMES);
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        session.E().Step(bench::Level1Session::FRAME);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        frames.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    bench::ReportSpread(state, frames);
    state.counters["run_ended"] = session.AnyLevel()->WinScreenShown() ? 1 : 0;
    state.counters["creatures_at_start"] = static_cast<double>(creatures);
}

}  // namespace

BENCHMARK(FreeRoamingFrame)
    ->ArgName("level")
    ->DenseRange(0, 4)
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Args: how many times the level's line-up is out; whether frames are drawn.
BENCHMARK(Level1Frame)
    ->ArgNames({"lineup", "drawn"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
