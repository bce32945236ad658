// The wall-clock cost of one simulated frame of Level1 once the run is going (intro confirmed,
// pre-computed creatures out, spawners on), with the level's line-up and with ten times as many
// creatures. For ten times, the spawners are given ten times the line-up to keep, and the extra
// creatures start out at once: copies of the level's templates, each on a path the spawners'
// search finds across the spawn circle, part of the way along it as the pre-cache places them.
// Drawn 1 draws each frame at 1280 x 720 offscreen on SDL's software renderer, as a machine
// without a GPU does; drawn 2 does the same with every tile drawn on its own (the reference). Reports the
// median, 99th percentile and maximum frame on the main thread, and the CPU time worker threads spent during
// each frame; the time column is the mean. Never ends in an error result (Google Benchmark 1.7.1 aborts on
// one within repetitions): a run that could not be set up shows as the counter `failed`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Level1Session.h"
#include "level/FreshOnCopy.h"
#include "map/GridView.h"
#include "map/Pathfinding.h"
#include "map/Spawner.h"
#include "npc/NPC.h"
#include "platform/render/TileChunkCache.h"

using namespace rv;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int START_FRAMES = 20000;
// Two seconds of play before measuring: every creature is out and moving.
constexpr int WARM_UP_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;

size_t LiveCreatures(platform::Engine& engine) {
    size_t live = 0;
    for (const NPC* npc : engine.FindObjectsOfType<NPC>())
        live += npc->Owner().IsTemplate() ? 0 : 1;
    return live;
}

// A world path across the spawn circle of the spawner's grid, as the spawners hand them over,
// less a part of its first nodes; empty when no draw found a path.
std::vector<platform::Vec2> CrossingFor(const Spawner& spawner, int32_t level, std::mt19937& rng) {
    const MapGrid& grid = spawner.Grid();
    for (int attempt = 0; attempt < 20; ++attempt) {
        platform::Vec3 start, end;
        Spawner::CircleDiameter(spawner.Radius(), std::uniform_int_distribution<int>(0, 359)(rng), start,
                                end);
        const GridCell* a = grid.GetCell(start);
        const GridCell* b = grid.GetCell(end);
        if (!a || !b)
            continue;
        PathNodeTable nodes = grid.GetPathNodes();
        std::vector<PathNode> path = Pathfinding().FindPath(a->pathNode, b->pathNode, nodes, level);
        if (path.empty())
            continue;
        // Walked from its first node: dropping some starts the creature part of the way along.
        const size_t skip = path.size() * std::uniform_int_distribution<size_t>(0, 80)(rng) / 100;
        path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(std::min(skip, path.size() - 1)));
        return grid.ConvertGridPathToWorldPath(path);
    }
    return {};
}

// Puts out (factor - 1) times the line-up as extra creatures, and gives the level spawners that
// keep factor times the line-up topped up, as they keep the line-up itself; false when that
// could not be done.
bool MultiplyLineUp(bench::Level1Session& session, int factor) {
    Level1& level = *session.Level();
    const GridView* view = level.gridView.Get();
    if (!view || !level.smallGridSpawner || !level.largeGridSpawner)
        return false;
    // Swapped while no search is out, so no creature's path request goes unanswered.
    auto idle = [&] {
        for (const Spawner* s : {level.smallGridSpawner.get(), level.largeGridSpawner.get()})
            if (s->ThreadsStarted() != 0 || s->QueueSize() != 0)
                return false;
        return true;
    };
    if (session.StepUntil(idle, START_FRAMES) < 0)
        return false;
    struct Slot {
        FreshOnCopy<std::unique_ptr<Spawner>>& spawner;
        std::shared_ptr<MapGrid> grid;
        float radius;
    };
    for (const Slot& slot : {Slot{level.smallGridSpawner, view->smallGrid, view->smallGridRadius},
                             Slot{level.largeGridSpawner, view->largeGrid, view->largeGridRadius}}) {
        std::vector<NPCInfo> entries = slot.spawner->NPCs();
        for (NPCInfo& info : entries)
            info.maxNumberAllowed *= factor;
        slot.spawner = std::make_unique<Spawner>(slot.grid, slot.radius, std::move(entries));
    }

    std::mt19937 rng(4242);
    int placed = 0;
    for (const NPCInfo& info : level.NPCs()) {
        const Spawner* spawner =
            (info.size == NPCInfo::Size::large ? level.largeGridSpawner : level.smallGridSpawner).get();
        const platform::GameObject* proto = info.npcTemplate.Get();
        const NPC* creature = proto ? proto->GetComponent<NPC>() : nullptr;
        if (!creature)
            return false;
        for (int i = 0; i < (factor - 1) * info.maxNumberAllowed; ++i) {
            const std::vector<platform::Vec2> path = CrossingFor(*spawner, creature->level, rng);
            if (path.empty())
                return false;
            platform::GameObject& copy = level.GetEngine().Instantiate(*proto);
            copy.GetComponent<NPC>()->Init(path, "bench" + std::to_string(++placed), 0);
        }
    }
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The value below which `share` of the samples lie (nearest rank).
double Percentile(std::vector<double> v, double share) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t rank = static_cast<size_t>(share * static_cast<double>(v.size()) + 0.999999);
    return v[std::min(v.size(), std::max<size_t>(rank, 1)) - 1];
}

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ReportFrames(benchmark::State& state, const std::vector<double>& frames,
                  const std::vector<double>& workers) {
    state.counters["median_us"] = Median(frames) * 1e6;
    state.counters["p99_us"] = Percentile(frames, 0.99) * 1e6;
    state.counters["max_us"] = Percentile(frames, 1.0) * 1e6;
    state.counters["workers_median_us"] = Median(workers) * 1e6;
    state.counters["workers_p99_us"] = Percentile(workers, 0.99) * 1e6;
    state.counters["workers_max_us"] = Percentile(workers, 1.0) * 1e6;
}

// Runs the iterations as zero-time frames, so the result stays a valid one.
void Failed(benchmark::State& state, const char* why) {
    for (auto _ : state)
        state.SetIterationTime(0.0);
    state.SetLabel(why);
    state.counters["failed"] = 1;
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
        return Failed(state, "Level1 did not start its run");
    Level1& level = *session.Level();
    if (factor > 1 && !MultiplyLineUp(session, factor))
        return Failed(state, "the line-up could not be multiplied");
    session.E().RunFrames(WARM_UP_FRAMES, bench::Level1Session::FRAME);
    const size_t creatures = LiveCreatures(session.E());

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
    ReportFrames(state, frames, workers);
    state.counters["run_ended"] = level.WinScreenShown() ? 1 : 0;
    state.counters["creatures_at_start"] = static_cast<double>(creatures);
    state.counters["creatures_at_end"] = static_cast<double>(LiveCreatures(session.E()));
}

}  // namespace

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
