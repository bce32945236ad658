// Collider mapping of both grids of the test map (small scale 4, large scale 2): the fast
// worker body against the plain transcription, both on one thread with the workers completing
// in obstacle order, checked cell by cell. Also reports the threaded run (ordered completions).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchMap.h"
#include "map/GridMapping.h"
#include "map/MapColliders.h"
#include "map/MapGrid.h"
#include "reference/ReferenceGridMapping.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<MapGrid> GridAtScale(int scale) {
    return MapGrid::CreateGrid(bench::BenchMap::TILES * scale, bench::BenchMap::TILES * scale, 1.0f / scale)
        .grid;
}

// The fast pieces in the order the routine uses them, on this thread.
void MapFastInOrder(const std::vector<MapObstacle>& obstacles, MapGrid& grid) {
    std::vector<PathNodeLevelLock> blocked;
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
    for (auto it = completed.rbegin(); it != completed.rend(); ++it)
        blocked.insert(blocked.end(), it->begin(), it->end());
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
        for (int scale : {4, 2}) {
            auto fastGrid = GridAtScale(scale), plainGrid = GridAtScale(scale),
                 threadGrid = GridAtScale(scale);
            auto t0 = Clock::now();
            MapFastInOrder(map.obstacles, *fastGrid);
            auto t1 = Clock::now();
            reference::MapCollidersToGrid(map.obstacles, *plainGrid);
            auto t2 = Clock::now();
            {
                GridMapping mapping(*threadGrid, map.obstacles, true);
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
    state.counters["speedup"] = plain / fast;
    state.counters["lock_mismatches"] = static_cast<double>(mismatches);
    state.counters["cells_blocked_lv1"] = static_cast<double>(blockedCells) / n;
    if (mismatches)
        state.SkipWithError("locks differ from the reference");
}

}  // namespace

BENCHMARK(GridMappingAgainstReference)->Iterations(3)->Unit(benchmark::kMillisecond);
