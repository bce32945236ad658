// The wall-clock cost of one simulated frame of Level1 with crowds: the level's line-up, ten
// times it, and 1,000 creatures (see Level1Crowd.h), each with the creatures' sight as it is
// and, as the plain reference, with the sight looking every collider's components up by type.
// Reports the median, 99th percentile and largest frame; the time column is the mean. The
// 1,000-creature crowd is measured over fewer frames, soon after it is out, as it thins out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Level1Crowd.h"
#include "Stats.h"
#include "npc/NPCSight.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int START_FRAMES = 20000;
// Two seconds of play before measuring: every creature is out and moving.
constexpr int WARM_UP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;
constexpr int CROWD_WARM_UP_FRAMES = 10;
constexpr int CROWD_MEASURED_FRAMES = 120;

// Args: how many times the line-up the spawners keep; creatures out at the start (0: that many
// line-ups); 1 for the plain sight.
void Level1CrowdFrame(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const auto total = static_cast<size_t>(state.range(1));
    NPCSight::SetPlainQuery(state.range(2) != 0);
    bench::Level1Session session;
    if (!session.Load() || session.StepUntil([&] { return session.IntroConfirmable(); }, START_FRAMES) < 0 ||
        !session.ConfirmAndRun(START_FRAMES)) {
        NPCSight::SetPlainQuery(false);
        return bench::Failed(state, "Level1 did not start its run");
    }
    Level1& level = *session.Level();
    // A fixed crowd starts early on its paths, so most of it is still out while measuring.
    if (factor > 1 && !bench::PutOutCrowd(session, factor, total, total > 0 ? 20 : 80)) {
        NPCSight::SetPlainQuery(false);
        return bench::Failed(state, "the crowd could not be put out");
    }
    const size_t putOut = bench::LiveCreatures(session.E());
    // A fixed crowd thins out as it plays (creatures eat each other, get stuck, walk off), so it
    // is measured soon after it is out.
    session.E().RunFrames(total > 0 ? CROWD_WARM_UP_FRAMES : WARM_UP_FRAMES, bench::Level1Session::FRAME);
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
    NPCSight::SetPlainQuery(false);
    bench::ReportSpread(state, frames);
    state.counters["run_ended"] = level.WinScreenShown() ? 1 : 0;
    state.counters["creatures_put_out"] = static_cast<double>(putOut);
    state.counters["creatures_at_start"] = static_cast<double>(creatures);
    state.counters["creatures_at_end"] = static_cast<double>(bench::LiveCreatures(session.E()));
}

}  // namespace

BENCHMARK(Level1CrowdFrame)
    ->Args({1, 0, 0})
    ->Args({10, 0, 0})
    ->Args({1, 0, 1})
    ->Args({10, 0, 1})
    ->ArgNames({"lineups", "creatures", "plain_sight"})
    ->Iterations(MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Level1CrowdFrame)
    ->Args({32, 1000, 0})
    ->Args({32, 1000, 1})
    ->ArgNames({"lineups", "creatures", "plain_sight"})
    ->Iterations(CROWD_MEASURED_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
