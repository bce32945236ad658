// Collider mapping of both grids of the test map (small scale 4, large scale 2): the fast
// worker body against the plain transcription, both on one thread with the workers completing
// in obstacle order, checked cell by cell. Also reports the threaded run (ordered completions).
// Then both grids of Level1 from its own colliders: the pooled mapping's wall time, both grids
// launched together as the map view does, on the engine's pool (warm after the first
// iteration), against the same work on one thread and against the plain transcription. Never ends in an error
// result (Google Benchmark 1.7.1 aborts on one within repetitions): differences show as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchMap.h"
#include "Level1Session.h"
#include "map/ColliderObstacles.h"
#include "map/GridMapping.h"
#include "map/GridView.h"
#include "map/MapColliders.h"
#include "map/MapGrid.h"
#include "map/TiledProperties.h"
#include "platform/physics/Collider.h"
#include "reference/ReferenceGridMapping.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

// Times three ways of writing obstacle locks into a grid: the fast pieces called in turn on this
// thread, the `GridMapping` workers, and the reference code. Each way gets its own new grid of
// equal geometry, so the locks can be compared cell by cell afterwards, outside the timed spans.
// The first benchmark feeds in the generated map at two scales; the second takes its obstacles and
// grid sizes from a loaded Level1 and reports medians as well as the first and slowest pooled run.
std::unique_ptr<MapGrid> GridAtScale(int scale) {
    return MapGrid::CreateGrid(bench::BenchMap::TILES * scale, bench::BenchMap::TILES * scale, 1.0f / scale)
        .grid;
}

// The fast pieces in the order the routine uses them, on this thread.
void MapFastInOrder(const std::vector<MapObstacle>& obstacles, MapGrid& grid) {
    std::vector<PathNodeLevelLock> blocked;
    // One list per polygon, kept apart because they are joined in a different order from the one
    // they are computed in.
    std::vector<std::vector<PathNodeLevelLock>> completed;
    for (const MapObstacle& o : obstacles) {
        if (o.isTrigger)
            continue;
        if (o.kind == MapObstacle::Kind::polygon) {
            completed.push_back(MapColliders::FindClosedCells(o.worldPoints, grid.Width(), grid.Height(),
                                                              grid.CellSize(), grid.OriginPosition().XY(),
                                                              o.levelLock));
        } else {
            auto cells = GridMapping::MapGenericColliderToGrid(*o.shape, grid, o.levelLock);
            blocked.insert(blocked.end(), cells.begin(), cells.end());
        }
    }
    // Sampled cells are already in `blocked` in obstacle order; the polygons follow, last one
    // first. For polygon P0, sampled S1 and polygon P2 the list becomes S1, P2, P0. A cell covered
    // by several obstacles receives their locks in that order, so it has to be kept for a fair
    // comparison.
    for (auto it = completed.rbegin(); it != completed.rend(); ++it)
        blocked.insert(blocked.end(), it->begin(), it->end());
    // The cell is used without a null check, so the positions collected above must lie inside this
    // grid.
    for (const PathNodeLevelLock& c : blocked)
        grid.GetCell(c.position.x, c.position.y)->pathNode.SetLevelLock(c.levelLock.x, c.levelLock.y);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void GridMappingAgainstReference(benchmark::State& state) {
    const bench::BenchMap map;
    double fast = 0, plain = 0, threaded = 0;
    int64_t mismatches = 0, blockedCells = 0;
    for (auto _ : state) {
        // Scale 4 gives 128 x 128 cells of 0.25 units, scale 2 gives 64 x 64 cells of 0.5: the
        // same 32 x 32 units either way.
        for (int scale : {4, 2}) {
            auto fastGrid = GridAtScale(scale), plainGrid = GridAtScale(scale),
                 threadGrid = GridAtScale(scale);
            auto t0 = Clock::now();
            MapFastInOrder(map.obstacles, *fastGrid);
            auto t1 = Clock::now();
            reference::MapCollidersToGrid(map.obstacles, *plainGrid);
            auto t2 = Clock::now();
            {
                // The inner block destroys the mapping before t3 is read, so starting, waiting,
                // merging and cleaning up all count as threaded time.
                GridMapping mapping(*threadGrid, map.obstacles, true);
                // Polls without sleeping, which keeps this thread busy until the workers are done.
                while (!mapping.AllThreadComplete()) {
                }
                mapping.MergeInto(*threadGrid);
            }
            auto t3 = Clock::now();
            fast += Seconds(t1 - t0);
            plain += Seconds(t2 - t1);
            threaded += Seconds(t3 - t2);
            for (int x = 0; x < fastGrid->Width(); ++x)
                for (int y = 0; y < fastGrid->Height(); ++y) {
                    const PathNode& a = fastGrid->GetCell(x, y)->pathNode;
                    const PathNode& b = plainGrid->GetCell(x, y)->pathNode;
                    const PathNode& c = threadGrid->GetCell(x, y)->pathNode;
                    // The reference grid `b` is the yardstick for both others. A cell counts once
                    // even if the fast and the threaded result are both wrong.
                    if (a.LevelLockMin != b.LevelLockMin || a.LevelLockMax != b.LevelLockMax ||
                        c.LevelLockMin != b.LevelLockMin || c.LevelLockMax != b.LevelLockMax)
                        ++mismatches;
                    if (!b.IsWalkableOnLevel(1))
                        ++blockedCells;
                }
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fast_ms"] = fast / n * 1e3;
    state.counters["reference_ms"] = plain / n * 1e3;
    state.counters["threaded_ms"] = threaded / n * 1e3;
    // A ratio of two totals over the same iterations, so it needs no division by n.
    state.counters["speedup"] = plain / fast;
    // Left as a sum over all iterations, while the blocked cells below are per iteration: one cell
    // that differs in each of 3 iterations shows as 3.
    state.counters["lock_mismatches"] = static_cast<double>(mismatches);
    state.counters["cells_blocked_lv1"] = static_cast<double>(blockedCells) / n;
}

// Passes on only the geometry, so no lock already set in the level's own grid can leak into a
// measurement.
std::unique_ptr<MapGrid> SameGeometry(const MapGrid& g) {
    return std::make_unique<MapGrid>(g.Width(), g.Height(), g.CellSize(), g.OriginPosition(), g.HCells(),
                                     g.VCells());
}

// Walks the bounds of `a`, so both grids must have the same size. The comparison adds 1 for a cell
// whose minimum or maximum differs, and 1 as well if both do.
int64_t Mismatches(const MapGrid& a, const MapGrid& b) {
    int64_t n = 0;
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y) {
            const PathNode& p = a.GetCell(x, y)->pathNode;
            const PathNode& q = b.GetCell(x, y)->pathNode;
            n += p.LevelLockMin != q.LevelLockMin || p.LevelLockMax != q.LevelLockMax;
        }
    return n;
}

void Level1GridMapping(benchmark::State& state) {
    bench::Level1Session session;
    // A failed load leaves `view` null; no obstacles are then collected and the failure branch
    // below takes over.
    const GridView* view = session.Load() ? session.Level()->gridView.Get() : nullptr;
    // The first frame builds the grids; the colliders stay for the rest of the run.
    session.E().Step(bench::Level1Session::FRAME);
    ColliderObstacles mapped;
    if (view && view->smallGrid && view->largeGrid)
        for (const auto& handle : view->Obstacles())
            if (const platform::Collider* c = handle.Get()) {
                const platform::GameObject* parent = c->Owner().Parent();
                auto props = parent ? TiledProperties::Of(*parent) : std::nullopt;
                // The lock comes from the Tiled properties of the collider's parent object;
                // without a parent or properties it is {0, 0}.
                mapped.Add(*c, props ? platform::Int2{props->level_lock_min, props->level_lock_max}
                                     : platform::Int2{0, 0});
            }
    // The loop still has to run to its end for Google Benchmark to accept the run, and manual
    // timing needs a time for each iteration, hence the zeros.
    if (mapped.Obstacles().empty()) {
        for (auto _ : state)
            state.SetIterationTime(0.0);
        state.counters["failed"] = 1;
        return;
    }
    // -1 marks `first` as not yet taken, as no measured time is negative.
    double single = 0, pooled = 0, plain = 0, first = -1;
    std::vector<double> pooledRuns, singleRuns;
    int64_t mismatches = 0;
    for (auto _ : state) {
        std::unique_ptr<MapGrid> one[2], pool[2], ref[2];
        const MapGrid* views[2] = {view->smallGrid.get(), view->largeGrid.get()};
        for (int i = 0; i < 2; ++i) {
            // All six grids are made before t0, so their allocation is not timed.
            one[i] = SameGeometry(*views[i]);
            pool[i] = SameGeometry(*views[i]);
            ref[i] = SameGeometry(*views[i]);
        }
        auto t0 = Clock::now();
        for (auto& g : one)
            MapFastInOrder(mapped.Obstacles(), *g);
        auto t1 = Clock::now();
        {
            GridMapping small(*pool[0], mapped.Obstacles(), true);
            // Both mappings exist before either is merged, so the work for the two grids can
            // overlap.
            GridMapping large(*pool[1], mapped.Obstacles(), true);
            small.AllThreadComplete();
            large.AllThreadComplete();
            small.MergeInto(*pool[0]);
            large.MergeInto(*pool[1]);
        }
        auto t2 = Clock::now();
        for (auto& g : ref)
            reference::MapCollidersToGrid(mapped.Obstacles(), *g);
        auto t3 = Clock::now();
        single += Seconds(t1 - t0);
        pooled += Seconds(t2 - t1);
        pooledRuns.push_back(Seconds(t2 - t1));
        singleRuns.push_back(Seconds(t1 - t0));
        // Kept separately because sorting `pooledRuns` later loses which run came first.
        if (first < 0)
            first = Seconds(t2 - t1);
        plain += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t2 - t1));
        // Unlike in the benchmark above, a cell wrong in both the one-thread and the pooled grid
        // counts twice here.
        for (int i = 0; i < 2; ++i)
            mismatches += Mismatches(*one[i], *ref[i]) + Mismatches(*pool[i], *ref[i]);
    }
    const double n = static_cast<double>(state.iterations());
    std::sort(pooledRuns.begin(), pooledRuns.end());
    std::sort(singleRuns.begin(), singleRuns.end());
    // With the 11 iterations registered below this is index 5, with five runs on either side. The
    // sort above is needed for this and for back() being the maximum.
    const double pooledMedian = pooledRuns[pooledRuns.size() / 2],
                 singleMedian = singleRuns[singleRuns.size() / 2];
    state.counters["pooled_median_ms"] = pooledMedian * 1e3;
    state.counters["pooled_max_ms"] = pooledRuns.back() * 1e3;
    state.counters["one_thread_median_ms"] = singleMedian * 1e3;
    // Below 1 the pool is faster than one thread.
    state.counters["pooled_over_one_thread"] = pooledMedian / singleMedian;
    // The first mapping of an engine also starts the pool's threads.
    state.counters["pooled_first_ms"] = first * 1e3;
    state.counters["reference_ms"] = plain / n * 1e3;
    // Mean reference time over median pooled time, so a slow first pooled run does not pull it
    // down.
    state.counters["speedup"] = plain / n / pooledMedian;
    state.counters["lock_mismatches"] = static_cast<double>(mismatches);
}

}  // namespace

// Without manual time, the time column covers the whole loop body, including grid creation and the
// cell comparison; the counters hold the separate times.
BENCHMARK(GridMappingAgainstReference)->Iterations(3)->Unit(benchmark::kMillisecond);
// The time column is the pooled mapping's wall time.
BENCHMARK(Level1GridMapping)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
