// A* on the small grid of the test map (183 x 183 cells, scale 4) with its obstacles: the fast
// search against the plain transcription, the heap search it replaced (on a table copy, as
// before) and the strongest reference, over the same random queries, half of them random
// crossings of the spawn circle as the spawner asks, half between random cells. Reports the
// median time per query of each and the ratios, and checks that the costs, the first cells and
// the empty results agree, and that the paths are those of the heap search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "BenchMap.h"
#include "Stats.h"
#include "map/GridMapping.h"
#include "map/MapGrid.h"
#include "map/Pathfinding.h"
#include "reference/ReferenceBucketPathfinding.h"
#include "reference/ReferenceHeapPathfinding.h"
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

template <class Search>
double Timed(std::vector<double>& times, Search search) {
    const auto t0 = Clock::now();
    search();
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    times.push_back(seconds);
    return seconds;
}

// The fast searches are timed over many rounds of the queries, interleaved so they share the
// machine's state; the plain one once per query, as it is slow.
constexpr int FAST_ROUNDS = 25;

void PathfindingAgainstReference(benchmark::State& state) {
    const Setup s = MakeSetup(static_cast<int>(state.range(0)));
    const std::shared_ptr<const PathGrid> grid = s.grid->SearchGrid();
    reference::ReferenceBucketPathfinding strongest;
    std::vector<double> fastTimes, strongestTimes, heapTimes, copyTimes, plainTimes;
    int64_t mismatches = 0, differentPaths = 0, empty = 0;
    for (auto _ : state) {
        for (const Query& q : s.queries) {
            PathNodeTable plainTable = s.grid->GetPathNodes();
            std::vector<PathNode> plain, fast;
            Timed(plainTimes, [&] {
                plain = reference::ReferencePathfinding().FindPath(q.start, q.end, plainTable, q.level);
            });
            for (int round = 0; round < FAST_ROUNDS; ++round) {
                PathNodeTable heapTable;
                std::vector<PathNode> heap, other;
                Timed(copyTimes, [&] { heapTable = s.grid->GetPathNodes(); });
                Timed(heapTimes,
                      [&] { heap = reference::heap::FindPath(q.start, q.end, heapTable, q.level); });
                Timed(fastTimes, [&] { fast = Pathfinding().FindPath(q.start, q.end, *grid, q.level); });
                Timed(strongestTimes, [&] { other = strongest.FindPath(q.start, q.end, *grid, q.level); });
                differentPaths += fast != heap ? 1 : 0;
                if (other.empty() != fast.empty() ||
                    (!fast.empty() && other.front().gCost != fast.front().gCost))
                    ++mismatches;
            }
            if (fast.empty() != plain.empty() ||
                (!fast.empty() && (fast.front().gCost != plain.front().gCost ||
                                   fast.back().Position() != plain.back().Position())))
                ++mismatches;
            if (plain.empty())
                ++empty;
        }
    }
    const double fast = bench::Median(fastTimes), other = bench::Median(strongestTimes),
                 heap = bench::Median(heapTimes), copy = bench::Median(copyTimes),
                 plain = bench::Median(plainTimes);
    state.counters["queries"] = static_cast<double>(s.queries.size());
    state.counters["empty_results"] = static_cast<double>(empty) / static_cast<double>(state.iterations());
    state.counters["fast_median_us"] = fast * 1e6;
    state.counters["strongest_median_us"] = other * 1e6;
    state.counters["heap_before_median_us"] = heap * 1e6;
    state.counters["table_copy_median_us"] = copy * 1e6;
    state.counters["reference_median_us"] = plain * 1e6;
    state.counters["speedup_of_medians"] = plain / fast;
    state.counters["vs_strongest"] = fast / other;
    state.counters["speedup_over_heap_before"] = heap / fast;
    state.counters["speedup_over_heap_and_copy"] = (heap + copy) / fast;
    state.counters["cost_mismatches"] = static_cast<double>(mismatches);
    state.counters["paths_unlike_heap"] = static_cast<double>(differentPaths);
    // Counters, not an error result: the suite must run to the end with repetitions.
    if (mismatches || differentPaths)
        state.SetLabel("results differ from the references");
}

// The fast search alone, over the same queries, for a steady per-query figure.
void PathfindingFast(benchmark::State& state) {
    const Setup s = MakeSetup(64);
    const std::shared_ptr<const PathGrid> grid = s.grid->SearchGrid();
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = s.queries[i++ % s.queries.size()];
        benchmark::DoNotOptimize(Pathfinding().FindPath(q.start, q.end, *grid, q.level));
    }
}

// The strongest reference over the same queries.
void PathfindingStrongest(benchmark::State& state) {
    const Setup s = MakeSetup(64);
    const std::shared_ptr<const PathGrid> grid = s.grid->SearchGrid();
    reference::ReferenceBucketPathfinding strongest;
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = s.queries[i++ % s.queries.size()];
        benchmark::DoNotOptimize(strongest.FindPath(q.start, q.end, *grid, q.level));
    }
}

}  // namespace

BENCHMARK(PathfindingAgainstReference)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(PathfindingFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(PathfindingStrongest)->Unit(benchmark::kMicrosecond);
