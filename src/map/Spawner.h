// Keeps a level's free-roaming creatures topped up on one walkability grid and answers path
// requests. Searches run on worker threads; results are applied on the main thread, in play at
// most one search started and one result applied per frame; in pre-cache mode every free slot
// is filled and every finished result taken each frame. In the engine's deterministic mode
// results are applied in the order their searches began, never in the frame they began.
//
// Owned by the level and advanced by its frame update. Destroying a spawner drops its
// pending results and joins its threads.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/MapGrid.h"
#include "map/PathAlgorithms.h"
#include "map/PathNode.h"
#include "map/PathSearchWorkers.h"
#include "npc/NPCInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv {

class Spawner {
public:
    // Waypoints from the path's end back to its start; empty when no path was found.
    using PathCallback = std::function<void(const std::vector<platform::Vec2>&)>;

    // One path request.
    struct QueueItem {
        // The template to spawn, or whose species the path is for.
        platform::Handle<platform::GameObject> proto;
        // Receiver of the world path; none: a new creature is spawned on it.
        PathCallback callback;
        platform::Vec3 startPoint;
        platform::Vec3 endPoint;
        // Drawn at random: a failed search retries with a fresh draw.
        bool isRandomStartPoint = false;
    };
    struct PreCalculatedItem {
        platform::Handle<platform::GameObject> proto;
        // From the end cell back to the first cell of the search.
        std::vector<PathNode> path;
    };
    using PreCacheCallback = std::function<void(const std::vector<PreCalculatedItem>&)>;

    // Searches in flight at once. A rule of the play, kept apart from the worker count so that
    // the count changes only timing.
    static constexpr int32_t MAX_THREADS = 10;
    static constexpr float TOP_UP_SECONDS = 1.0f;
    static constexpr float DEBUG_LINE_SECONDS = 4.0f;

    // `radius`: the spawn circle's, from MapGrid::CreateGrid. `orderedResults` overrides the
    // engine's deterministic mode.
    Spawner(std::shared_ptr<const MapGrid> grid, float radius, std::vector<NPCInfo> NPCs,
            std::optional<bool> orderedResults = std::nullopt);
    ~Spawner();
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    // From one end of a random diameter of the spawn circle to the other.
    void Enqueue(platform::Handle<platform::GameObject> obj, PathCallback action);
    // From `startPoint` to the far end of a random diameter.
    void Enqueue(platform::Handle<platform::GameObject> obj, platform::Vec3 startPoint, PathCallback action);
    void Enqueue(platform::Handle<platform::GameObject> obj, platform::Vec3 startPoint,
                 platform::Vec3 endPoint, PathCallback action);

    // One entry per creature missing from the line-up, in line-up order.
    std::vector<platform::Handle<platform::GameObject>> FindNPCsToCreate() const;
    void Update(float deltaTime);
    void RandomCircleDiameter(platform::Vec3& start, platform::Vec3& end);
    // The diameter at `degrees` (0: from the top of the circle to its bottom).
    static void CircleDiameter(float radius, int degrees, platform::Vec3& start, platform::Vec3& end);
    // Gathers a path for every creature now missing; `complete` gets them all at once, after
    // which the spawner is disabled.
    void PreCache(PreCacheCallback complete);

    bool isEnabled = true;
    bool isDebug = false;
    int32_t maxThreads = MAX_THREADS;
    // Threads the searches run on: the live engine's worker count.
    int32_t workerThreads;
    // Empty: Pathfinding. Copied into each search as it starts.
    PathAlgorithms::FindPath findPath = PathAlgorithms::Default().findPath;

    const MapGrid& Grid() const { return *grid; }
    float Radius() const { return radius; }
    const std::vector<NPCInfo>& NPCs() const { return npcs; }
    bool PreCalculateMode() const { return preCalculateMode; }
    int32_t PreCalculateNumber() const { return preCalculateNumber; }
    int32_t SpawningCounter() const { return spawningCounter; }
    int32_t ThreadsStarted() const { return threadsStarted; }
    float Timer() const { return timer; }
    size_t QueueSize() const { return queue.size(); }

private:
    struct InFlight {
        QueueItem item;
        int32_t number = 0;
        uint64_t startedAt = 0;
    };

    void StartThreadToFindPath(QueueItem item);
    // One result, or in pre-cache mode every one finished (in ordered mode: every one begun
    // before this frame, waited for).
    void ApplyResults(bool all);
    void OnNotFound(InFlight& search);
    void OnFound(InFlight& search, const std::vector<PathNode>& path);
    void OnPreCalculated(InFlight& search, std::vector<PathNode> path);
    void InstantiateNPC(const platform::Handle<platform::GameObject>& proto, const std::string& nameSuffix,
                        const std::vector<platform::Vec2>& path);
    void DrawPath(const std::vector<PathNode>& path);

    std::shared_ptr<const MapGrid> grid;
    float radius;
    std::vector<NPCInfo> npcs;
    bool ordered;

    bool preCalculateMode = false;
    int32_t preCalculateNumber = 0;
    PreCacheCallback preCalculateComplete;
    std::vector<PreCalculatedItem> preCalculated;
    int32_t spawningCounter = 0;
    int32_t threadsStarted = 0;
    float timer = 0.0f;
    std::deque<QueueItem> queue;

    std::shared_ptr<PathSearchWorkers::Results> callbacks;
    std::map<uint64_t, InFlight> inFlight;
    uint64_t updates = 0;
    int32_t searchNumber = 0;
    // Last: stopped (threads joined) before anything above goes.
    PathSearchWorkers workers;
};

}  // namespace rv
