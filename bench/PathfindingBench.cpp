// A* on the small grid of the test map (183 x 183 cells, scale 4) with its obstacles: the fast
// search against the plain transcription over the same random queries, half of them random
// crossings of the spawn circle as the spawner asks, half between random cells. Reports the
// median time per query of each and their ratio, and checks that the costs, the first cells
// and the empty results agree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "BenchMap.h"
#include "map/GridMapping.h"
#include "map/MapGrid.h"
#include "map/Pathfinding.h"
#include "reference/ReferencePathfinding.h"

using namespace rv;
using platform::Vec3;

namespace {

using Clock = std::chrono::steady_clock;

struct Query {
    PathNode start;
    PathNode end;
    int level;
};

struct Setup {
    std::unique_ptr<MapGrid> grid;
    std::vector<Query> queries;
};

Setup MakeSetup(int count) {
    const bench::BenchMap map;
    MapGrid::Created created =
        MapGrid::CreateGrid(bench::BenchMap::TILES * 4, bench::BenchMap::TILES * 4, 0.25f);
    Setup s{std::move(created.grid), {}};
    {
        GridMapping mapping(*s.grid, map.obstacles, true);
        while (!mapping.AllThreadComplete()) {
        }
        mapping.MergeInto(*s.grid);
    }
    std::mt19937 rng(77);
    const float r = created.radius, c = r / 1.4142135f;
    while (static_cast<int>(s.queries.size()) < count) {
        const int level = std::uniform_int_distribution<int>(1, 3)(rng);
        const GridCell* a;
        const GridCell* b;
        if (s.queries.size() % 2 == 0) {
            const float deg =
                static_cast<float>(std::uniform_int_distribution<int>(0, 359)(rng)) * 3.14159265f / 180.0f;
            a = s.grid->GetCell(Vec3(c + r * std::sin(deg), r * std::cos(deg) - c));
            b = s.grid->GetCell(
                Vec3(c + r * std::sin(deg + 3.14159265f), r * std::cos(deg + 3.14159265f) - c));
        } else {
            std::uniform_int_distribution<int> cell(0, s.grid->Width() - 1);
            a = s.grid->GetCell(cell(rng), cell(rng));
            b = s.grid->GetCell(cell(rng), cell(rng));
        }
        if (a && b)
            s.queries.push_back({a->pathNode, b->pathNode, level});
    }
    return s;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PathfindingAgainstReference(benchmark::State& state) {
    const Setup s = MakeSetup(static_cast<int>(state.range(0)));
    std::vector<double> fastTimes, plainTimes;
    int64_t mismatches = 0, empty = 0;
    for (auto _ : state) {
        fastTimes.clear();
        plainTimes.clear();
        for (const Query& q : s.queries) {
            PathNodeTable fastTable = s.grid->GetPathNodes();
            PathNodeTable plainTable = fastTable;
            auto t0 = Clock::now();
            const std::vector<PathNode> fast = Pathfinding().FindPath(q.start, q.end, fastTable, q.level);
            auto t1 = Clock::now();
            const std::vector<PathNode> plain =
                reference::ReferencePathfinding().FindPath(q.start, q.end, plainTable, q.level);
            auto t2 = Clock::now();
            fastTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
            plainTimes.push_back(std::chrono::duration<double>(t2 - t1).count());
            if (fast.empty() != plain.empty() ||
                (!fast.empty() && (fast.front().gCost != plain.front().gCost ||
                                   fast.back().Position() != plain.back().Position())))
                ++mismatches;
            if (plain.empty())
                ++empty;
        }
    }
    const double fastMedian = Median(fastTimes), plainMedian = Median(plainTimes);
    state.counters["queries"] = static_cast<double>(s.queries.size());
    state.counters["empty_results"] = static_cast<double>(empty) / static_cast<double>(state.iterations());
    state.counters["fast_median_us"] = fastMedian * 1e6;
    state.counters["reference_median_us"] = plainMedian * 1e6;
    state.counters["speedup_of_medians"] = plainMedian / fastMedian;
    state.counters["cost_mismatches"] = static_cast<double>(mismatches);
    if (mismatches)
        state.SkipWithError("costs differ from the reference");
}

// The fast search alone, over the same queries, for a steady per-query figure.
void PathfindingFast(benchmark::State& state) {
    const Setup s = MakeSetup(64);
    const PathNodeTable table = s.grid->GetPathNodes();
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PathNodeTable copy = table;
        const Query& q = s.queries[i++ % s.queries.size()];
        state.ResumeTiming();
        benchmark::DoNotOptimize(Pathfinding().FindPath(q.start, q.end, copy, q.level));
    }
}

}  // namespace

BENCHMARK(PathfindingAgainstReference)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PathfindingFast)->Unit(benchmark::kMicrosecond);
