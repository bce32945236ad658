// Level1 from its scene start until the intro can be confirmed: with our grid mapping and path
// search, and with the plain references doing the map view's mapping and the spawners'
// pre-cache searches, in the same run. The grids of both runs are checked cell by cell.
// Reported in frames and in 60 Hz time (each frame takes at least 1/60 s, longer when its work
// takes longer) as well as back to back. Never ends in an error result (Google Benchmark 1.7.1
// aborts on one within repetitions): a failed start shows as the counter `failed`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Level1Session.h"
#include "Stats.h"
#include "map/GridView.h"
#include "map/PathAlgorithms.h"
#include "reference/ReferenceGridMapping.h"
#include "reference/ReferencePathfinding.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME_60HZ = 1.0 / 60.0;
// A minute at 60 Hz: far beyond any start, so a stuck start ends the run instead of hanging it.
constexpr int MAX_FRAMES = 3600;

PathAlgorithms References() {
    PathAlgorithms plain;
    plain.findPath = [](const PathNode& start, const PathNode& end, PathNodeTable& nodes, int32_t level) {
        return reference::ReferencePathfinding().FindPath(start, end, nodes, level);
    };
    plain.mapObstacles = [](const std::vector<MapObstacle>& obstacles, MapGrid& grid) {
        reference::MapCollidersToGrid(obstacles, grid);
    };
    return plain;
}

// Puts the algorithms in place for the map views and spawners made while it lives.
class DefaultAlgorithms {
public:
    explicit DefaultAlgorithms(PathAlgorithms algorithms) : previous(PathAlgorithms::Default()) {
        PathAlgorithms::SetDefault(std::move(algorithms));
    }
    ~DefaultAlgorithms() { PathAlgorithms::SetDefault(std::move(previous)); }
    DefaultAlgorithms(const DefaultAlgorithms&) = delete;
    DefaultAlgorithms& operator=(const DefaultAlgorithms&) = delete;

private:
    PathAlgorithms previous;
};

struct StartRun {
    // Back to back: the frames' own work, one after the other.
    double seconds = 0.0;
    // Each frame at least 1/60 s.
    double seconds60Hz = 0.0;
    int frames = -1;
    // Both grids' locks, small grid first, cell by cell.
    std::vector<platform::Int2> locks;
};

// Headless frames run back to back, as tests run them: the frame count does not depend on
// timing. Otherwise frames are paced at 60 Hz, as a window's are, so that workers get the
// time between frames they would get there.
StartRun TimeStart(PathAlgorithms algorithms, bool headless, const std::string& scene = "Level1") {
    const DefaultAlgorithms scope(std::move(algorithms));
    bench::Level1Session session(headless, {0, 0}, scene);
    StartRun run;
    Clock::time_point t0 = Clock::now();
    if (!session.Load())
        return run;
    double loaded = std::chrono::duration<double>(Clock::now() - t0).count();
    run.seconds = loaded;
    run.seconds60Hz = loaded;
    for (int frames = 0; frames <= MAX_FRAMES; ++frames) {
        if (session.IntroConfirmable()) {
            run.frames = frames;
            break;
        }
        if (frames == MAX_FRAMES)
            break;
        t0 = Clock::now();
        session.E().Step(bench::Level1Session::FRAME);
        const double work = std::chrono::duration<double>(Clock::now() - t0).count();
        run.seconds += work;
        run.seconds60Hz += std::max(work, FRAME_60HZ);
        if (!headless && work < FRAME_60HZ)
            std::this_thread::sleep_for(std::chrono::duration<double>(FRAME_60HZ - work));
    }
    if (const GridView* view = session.AnyLevel()->gridView.Get())
        for (const auto& grid : {view->smallGrid, view->largeGrid})
            if (grid)
                for (const PathNode& n : grid->GetPathNodes())
                    run.locks.emplace_back(n.LevelLockMin, n.LevelLockMax);
    return run;
}

// The free-roaming levels after the meadow, by their index here; headless.
const std::vector<std::string> FREE_ROAMING{"Level3", "Level3-1", "Level4", "Level5", "Level5-1"};

void StartAgainstReference(benchmark::State& state, bool headless, const std::string& scene);

void Level1StartAgainstReference(benchmark::State& state) {
    StartAgainstReference(state, state.range(0) != 0, "Level1");
}

void FreeRoamingStartAgainstReference(benchmark::State& state) {
    const std::string& scene = FREE_ROAMING.at(static_cast<size_t>(state.range(0)));
    state.SetLabel(scene);
    StartAgainstReference(state, true, scene);
}

void StartAgainstReference(benchmark::State& state, bool headless, const std::string& scene) {
    std::vector<double> ours, plain, ours60, plain60, oursFrames, plainFrames;
    int failed = 0, gridsDiffer = 0;
    for (auto _ : state) {
        const StartRun fast = TimeStart({}, headless, scene);
        const StartRun slow = TimeStart(References(), headless, scene);
        failed += fast.frames < 0 || slow.frames < 0;
        gridsDiffer += fast.locks.empty() || fast.locks != slow.locks;
        ours.push_back(fast.seconds);
        plain.push_back(slow.seconds);
        ours60.push_back(fast.seconds60Hz);
        plain60.push_back(slow.seconds60Hz);
        oursFrames.push_back(fast.frames);
        plainFrames.push_back(slow.frames);
        state.SetIterationTime(fast.seconds);
    }
    state.counters["ours_frames"] = bench::Median(oursFrames);
    state.counters["ours_60hz_ms"] = bench::Median(ours60) * 1e3;
    state.counters["ours_ms"] = bench::Median(ours) * 1e3;
    state.counters["reference_frames"] = bench::Median(plainFrames);
    state.counters["reference_60hz_ms"] = bench::Median(plain60) * 1e3;
    state.counters["reference_ms"] = bench::Median(plain) * 1e3;
    state.counters["speedup"] = bench::Median(plain) / bench::Median(ours);
    state.counters["speedup_60hz"] = bench::Median(plain60) / bench::Median(ours60);
    state.counters["failed"] = failed;
    state.counters["grids_differ"] = gridsDiffer;
}

}  // namespace

// The time column is our start's work, back to back; each iteration also runs the references'
// start. Arg 1: the engine headless, as tests and --headless runs have it (results are released
// in the order their work began); 0: results as they come and frames at 60 Hz, as in a window.
BENCHMARK(Level1StartAgainstReference)
    ->ArgName("headless")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Each free-roaming level's start, headless, against the same references.
BENCHMARK(FreeRoamingStartAgainstReference)
    ->ArgName("level")
    ->DenseRange(0, 4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
