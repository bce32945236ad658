/*
 * Keeps the map stocked with creatures by finding each a path across it before creating it.
 * Requests wait in a queue; Update moves them to the worker threads as slots come free, and
 * ApplyResults takes finished searches back on the updating thread, matched by ticket. A found
 * path then goes to the request's callback, to a new creature or, during a pre-cache, to a list
 * handed over when it is full. Queue, in-flight table and counters are used without a lock, so
 * only the updating thread may touch them.
 */
#include "map/Spawner.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "npc/NPC.h"
#include "npc/Species.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace rv {

using platform::GameObject;
using platform::Handle;
using platform::Log;
using platform::Vec2;
using platform::Vec3;

namespace {

bool OrderedByDefault() {
    return platform::Engine::HasCurrent() && platform::Engine::Current().Deterministic();
}

int32_t WorkersByDefault() {
    return platform::Engine::HasCurrent() ? platform::Engine::Current().Config().workers
                                          : platform::EngineConfig::DEFAULT_WORKERS;
}

// Null both when the template object is gone and when it carries no NPC component.
const NPC* CreatureOf(const Handle<GameObject>& proto) {
    const GameObject* o = proto.Get();
    return o ? o->GetComponent<NPC>() : nullptr;
}

}  // namespace

// The initialisers depend on each other: ordered must be declared before callbacks, and callbacks
// before workers.
Spawner::Spawner(std::shared_ptr<const MapGrid> grid_, float radius_, std::vector<NPCInfo> NPCs,
                 std::optional<bool> orderedResults)
    : workerThreads(WorkersByDefault()),
      grid(std::move(grid_)),
      radius(radius_),
      npcs(std::move(NPCs)),
      ordered(orderedResults.value_or(OrderedByDefault())),
      callbacks(PathSearchWorkers::Results::Make(ordered)),
      workers(callbacks) {}

Spawner::~Spawner() {
    callbacks->Cancel();
    // Waits for searches already running, which still post to callbacks before their threads end.
    workers.Stop();
}

// --- requests ---

void Spawner::Enqueue(Handle<GameObject> obj, PathCallback action) {
    // The last flag marks both ends as random, which lets OnNotFound draw a new pair and try
    // again.
    QueueItem item{std::move(obj), std::move(action), {}, {}, true};
    RandomCircleDiameter(item.startPoint, item.endPoint);
    queue.push_back(std::move(item));
}

void Spawner::Enqueue(Handle<GameObject> obj, Vec3 startPoint, PathCallback action) {
    Vec3 unused;
    QueueItem item{std::move(obj), std::move(action), startPoint, {}, false};
    // Only the end is random here. The drawn start is thrown away, and a failed search is answered
    // rather than retried.
    RandomCircleDiameter(unused, item.endPoint);
    queue.push_back(std::move(item));
}

void Spawner::Enqueue(Handle<GameObject> obj, Vec3 startPoint, Vec3 endPoint, PathCallback action) {
    queue.push_back(QueueItem{std::move(obj), std::move(action), startPoint, endPoint, false});
}

// With r = 14.142135, c is 10 and the centre lies at (10, -10), so the map reaches right and down
// from the origin. Degrees 0 gives a start near (10, 4.14) and an end near (10, -24.14), two radii
// apart.
void Spawner::CircleDiameter(float r, int degrees, Vec3& start, Vec3& end) {
    // The circle through the map's corners, centred on the map.
    const float c = r / 1.4142135f;
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    const float a = static_cast<float>(degrees) * toRadians;
    const float b = static_cast<float>(degrees + 180) * toRadians;
    start = Vec3(c + r * std::sin(a), r * std::cos(a) - c, 0.0f);
    end = Vec3(c + r * std::sin(b), r * std::cos(b) - c, 0.0f);
}

void Spawner::RandomCircleDiameter(Vec3& start, Vec3& end) {
    CircleDiameter(radius, platform::Engine::Current().GetRandom().Int(0, 359), start, end);
}

// Lists a template once for each creature it lacks: 5 allowed and 3 alive give two entries. Only
// live creatures count, not requests still queued or being searched.
std::vector<Handle<GameObject>> Spawner::FindNPCsToCreate() const {
    std::vector<NPC*> live;
    if (platform::Engine::HasCurrent())
        for (NPC* npc : platform::Engine::Current().FindObjectsOfType<NPC>())
            if (npc->Enabled())
                live.push_back(npc);

    std::vector<Handle<GameObject>> missing;
    for (const NPCInfo& info : npcs) {
        const NPC* proto = CreatureOf(info.npcTemplate);
        if (!proto)
            continue;
        int count = 0;
        for (const NPC* npc : live)
            if (npc->GetSpecies().IsA(proto->GetSpecies()))
                ++count;
        for (int i = count; i < info.maxNumberAllowed; ++i)
            missing.push_back(info.npcTemplate);
    }
    return missing;
}

void Spawner::PreCache(PreCacheCallback complete) {
    isEnabled = false;
    preCalculateMode = true;
    preCalculated.clear();
    queue.clear();
    for (auto& proto : FindNPCsToCreate())
        Enqueue(std::move(proto), nullptr);
    preCalculateComplete = std::move(complete);
    isEnabled = true;
    // The number of paths OnPreCalculated waits for, taken once all requests are queued.
    preCalculateNumber = static_cast<int32_t>(queue.size());
    if (preCalculateNumber == 0)
        // The level waits for every pre-cache it started; this one never completes.
        Log::Error("Spawner.PreCache: no creature to create, the pre-cache never completes");
}

// --- frame update ---

void Spawner::Update(float deltaTime) {
    if (!isEnabled)
        return;
    // Numbers the frames, so ApplyResults can tell a search begun in this one.
    ++updates;
    timer += deltaTime;
    // Waits until no request is queued or in flight, since FindNPCsToCreate does not count those
    // and would ask for the same creatures twice. The timer keeps growing meanwhile, so the top-up
    // follows as soon as the work is done.
    if (timer > TOP_UP_SECONDS && threadsStarted == 0 && queue.empty()) {
        for (auto& proto : FindNPCsToCreate())
            Enqueue(std::move(proto), nullptr);
        timer = 0.0f;
    }
    if (preCalculateMode) {
        // Before play nothing waits on the frame: every finished result is taken and every
        // free slot filled at once, so the level is ready within a few frames.
        ApplyResults(true);
        // Both flags are tested again because ApplyResults may just have completed the pre-cache
        // and switched them off.
        while (isEnabled && preCalculateMode && !queue.empty() && threadsStarted < maxThreads) {
            QueueItem item = std::move(queue.front());
            queue.pop_front();
            StartThreadToFindPath(std::move(item));
        }
        return;
    }
    // In play a frame starts at most one search and applies at most one result. Starting comes
    // first, so a slot freed below is filled in a later frame.
    if (!queue.empty() && threadsStarted < maxThreads) {
        QueueItem item = std::move(queue.front());
        queue.pop_front();
        StartThreadToFindPath(std::move(item));
    }
    ApplyResults(false);
}

void Spawner::StartThreadToFindPath(QueueItem item) {
    const GridCell* startCell = grid->GetCell(item.startPoint);
    const GridCell* endCell = grid->GetCell(item.endPoint);
    // This check and the next come before Begin, so a dropped request takes neither a ticket nor a
    // slot.
    if (!startCell || !endCell)
        return;
    const NPC* proto = CreatureOf(item.proto);
    if (!proto) {
        Log::Error("Spawner: a path request without a creature template was dropped");
        return;
    }
    PathSearchWorkers::Job job;
    job.ticket = callbacks->Begin();
    job.number = ++searchNumber;
    job.logStart = isDebug;
    job.start = startCell->pathNode;
    job.end = endCell->pathNode;
    job.grid = grid->SearchGrid();
    // Copied now, so the worker thread never has to touch the creature.
    job.level = proto->level;
    job.findPath = findPath;
    const uint64_t ticket = job.ticket;
    inFlight.emplace(ticket, InFlight{std::move(item), job.number, updates});
    ++threadsStarted;
    // Two limits apply: maxThreads bounds the searches in flight, workerThreads the real threads.
    // Searches beyond the second wait inside the worker pool.
    workers.Submit(std::move(job), workerThreads);
}

void Spawner::ApplyResults(bool all) {
    // A pre-cache that completes disables the spawner: what is left waits for play.
    while (!inFlight.empty() && isEnabled) {
        // In start order, the oldest search waited for, but not in the frame it began: a
        // search always stays in flight across a frame, as it does on a real device.
        if (ordered && inFlight.begin()->second.startedAt == updates)
            return;
        std::optional<PathSearchWorkers::Result> result = callbacks->TryPop();
        if (!result)
            return;
        auto it = inFlight.find(result->ticket);
        if (it == inFlight.end())
            return;
        InFlight search = std::move(it->second);
        // Moved out and erased before a receiver runs, so the search is finished with whatever the
        // receiver does to the spawner.
        inFlight.erase(it);
        // Counted down first, so receivers see the spawner as it is after the action.
        --threadsStarted;
        if (result->path.empty())
            OnNotFound(search);
        else if (preCalculateMode)
            OnPreCalculated(search, std::move(result->path));
        else
            OnFound(search, result->path);
        // In play one result per call is enough. In a pre-cache the loop goes on until its last
        // path has switched the mode off.
        if (!all || !preCalculateMode)
            return;
    }
}

void Spawner::OnNotFound(InFlight& search) {
    if (isDebug)
        Log::Info("FindPathThread stopped #" + std::to_string(search.number) + " - the path was not found");
    // A random request goes to the back of the queue with new end points and the same callback. A
    // fixed one gets an empty path, as searching again between the same points would be no new
    // attempt.
    if (search.item.isRandomStartPoint)
        Enqueue(std::move(search.item.proto), std::move(search.item.callback));
    else if (search.item.callback)
        search.item.callback({});
}

void Spawner::OnFound(InFlight& search, const std::vector<PathNode>& path) {
    if (isDebug) {
        Log::Info("FindPathThread stopped #" + std::to_string(search.number) + " - the path has been found");
        DrawPath(path);
    }
    const std::vector<Vec2> points = grid->ConvertGridPathToWorldPath(path);
    // A request with a callback only wants the points, so nothing is created for it; top-up
    // requests have none and become creatures.
    if (search.item.callback) {
        search.item.callback(points);
        return;
    }
    ++spawningCounter;
    InstantiateNPC(search.item.proto, std::to_string(spawningCounter), points);
}

void Spawner::OnPreCalculated(InFlight& search, std::vector<PathNode> path) {
    // Kept as grid nodes; no conversion to world points happens here.
    preCalculated.push_back({std::move(search.item.proto), std::move(path)});
    if (static_cast<int32_t>(preCalculated.size()) < preCalculateNumber)
        return;
    // Both flags must drop before the receiver is called: PreCache sets them again, and clearing
    // them afterwards would halt a pre-cache the receiver had just started.
    isEnabled = false;
    preCalculateMode = false;
    // Handed over from locals, so a receiver that starts another pre-cache keeps it.
    std::vector<PreCalculatedItem> list = std::move(preCalculated);
    PreCacheCallback complete = std::move(preCalculateComplete);
    // A moved-from vector or function may still hold something, so both members are emptied
    // explicitly.
    preCalculated.clear();
    preCalculateComplete = nullptr;
    if (complete)
        complete(list);
}

void Spawner::InstantiateNPC(const Handle<GameObject>& proto, const std::string& nameSuffix,
                             const std::vector<Vec2>& path) {
    GameObject* original = proto.Get();
    // Checked again because the template may have vanished during the frames the search took.
    if (!original || !original->GetComponent<NPC>()) {
        Log::Error("Spawner: the creature template is gone; nothing spawned");
        return;
    }
    GameObject& copy = original->GetEngine().Instantiate(*original);
    copy.GetComponent<NPC>()->Init(path, nameSuffix, 0);
}

void Spawner::DrawPath(const std::vector<PathNode>& path) {
    if (!platform::Engine::HasCurrent())
        return;
    platform::DebugDraw& debug = platform::RenderSystem::Of(platform::Engine::Current()).Debug();
    for (const PathNode& node : path) {
        // The first cell of the search has no predecessor, so a path of 5 nodes gives at most 4
        // lines.
        if (!node.HasPrevNode)
            continue;
        const GridCell* from = grid->GetCell(node.PrevNodePosition.x, node.PrevNodePosition.y);
        const GridCell* to = grid->GetCell(node.X(), node.Y());
        if (!from || !to)
            continue;
        // Listed for as long as it is drawn: a spawner in debug mode draws every path it finds.
        const platform::DebugLine line{Vec3(from->center), Vec3(to->center), platform::Color::Red(),
                                       DEBUG_LINE_SECONDS};
        debug.DrawLine(line.from, line.to, line.color, DEBUG_LINE_SECONDS);
        debug.AddToList(line);
    }
}

}  // namespace rv
