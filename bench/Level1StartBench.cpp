// Level1 from its scene start until the intro can be confirmed, frames run back to back on the
// wall clock: with our grid mapping and path search, and with the plain references doing the map
// view's mapping and the spawners' pre-cache searches, in the same run. The grids of both runs
// are checked cell by cell.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Level1Session.h"
#include "map/GridView.h"
#include "map/PathAlgorithms.h"
#include "reference/ReferenceGridMapping.h"
#include "reference/ReferencePathfinding.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

// A frame budget far beyond any start, so a stuck start ends the benchmark instead of hanging it.
constexpr int MAX_FRAMES = 20000;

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
    double seconds = 0.0;
    int frames = -1;
    // Both grids' locks, small grid first, cell by cell.
    std::vector<platform::Int2> locks;
};

StartRun TimeStart(PathAlgorithms algorithms, bool headless) {
    const DefaultAlgorithms scope(std::move(algorithms));
    bench::Level1Session session(headless);
    StartRun run;
    const Clock::time_point t0 = Clock::now();
    if (!session.Load())
        return run;
    run.frames = session.StepUntil([&] { return session.IntroConfirmable(); }, MAX_FRAMES);
    run.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (const GridView* view = session.Level()->gridView.Get())
        for (const auto& grid : {view->smallGrid, view->largeGrid})
            if (grid)
                for (const PathNode& n : grid->GetPathNodes())
                    run.locks.emplace_back(n.LevelLockMin, n.LevelLockMax);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void Level1StartAgainstReference(benchmark::State& state) {
    const bool headless = state.range(0) != 0;
    std::vector<double> ours, plain;
    int oursFrames = 0, plainFrames = 0;
    for (auto _ : state) {
        const StartRun fast = TimeStart({}, headless);
        const StartRun slow = TimeStart(References(), headless);
        if (fast.frames < 0 || slow.frames < 0) {
            state.SkipWithError("Level1 did not get to its intro's confirm");
            return;
        }
        if (fast.locks.empty() || fast.locks != slow.locks) {
            state.SkipWithError("the grids differ from those the references map");
            return;
        }
        ours.push_back(fast.seconds);
        plain.push_back(slow.seconds);
        oursFrames = fast.frames;
        plainFrames = slow.frames;
        state.SetIterationTime(fast.seconds);
    }
    const double oursMedian = Median(ours), plainMedian = Median(plain);
    state.counters["ours_ms"] = oursMedian * 1e3;
    state.counters["reference_ms"] = plainMedian * 1e3;
    state.counters["speedup"] = plainMedian / oursMedian;
    state.counters["ours_frames"] = oursFrames;
    state.counters["reference_frames"] = plainFrames;
}

}  // namespace

// The time column is our start; each iteration also runs the references' start. Arg 1: the
// engine headless, as tests and --headless runs have it (a worker's result waits for those begun
// before it, so the searches of one spawner do not overlap); 0: results as they come, as in a window.
BENCHMARK(Level1StartAgainstReference)
    ->ArgName("headless")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
