/*
 * Tries at intervals to add one creature to a fixed set of paths. Update counts the live
 * creatures, asks FindPathToSpawn for a path with room and hands it to Spawn, which picks the
 * starting point and may still refuse because of the player or a lost template. The choice rests
 * on walked lengths computed once in the constructor, held under the same index as the paths they
 * belong to.
 */
#include "map/PathSpawner.h"

#include <utility>

#include "npc/NPC.h"
#include "npc/Species.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Points (0, 0), (3, 0), (3, 4) give 0, 3, 7. The last entry is the whole length; no points give
// an empty list, so callers must test before using back().
std::vector<float> CumulativeLengths(const std::vector<Vec2>& points) {
    std::vector<float> lengths;
    lengths.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        lengths.push_back(i == 0 ? 0.0f : lengths.back() + Vec2::Distance(points[i - 1], points[i]));
    return lengths;
}

}  // namespace

PathSpawner::PathSpawner(NPCInfo protoNPC_, std::vector<NPCPath> pathList_)
    : protoNPC(std::move(protoNPC_)), pathList(std::move(pathList_)) {
    pathDistance.reserve(pathList.size());
    for (const NPCPath& path : pathList)
        pathDistance.push_back(CumulativeLengths(path.points));
}

void PathSpawner::Update(float deltaTime) {
    if (!isEnabled)
        return;
    timer += deltaTime;
    if (!(timer > ATTEMPT_SECONDS))
        return;
    // Reset before the checks, so an attempt that spawns nothing also waits the full interval
    // before the next one.
    timer = 0.0f;
    const std::vector<NPC*> live = FindActiveNPCsByProto();
    if (static_cast<int>(live.size()) >= protoNPC.maxNumberAllowed)
        return;
    const NPCPath path = FindPathToSpawn(live);
    if (path.points.empty())
        return;
    Spawn(path);
}

std::vector<NPC*> PathSpawner::FindActiveNPCsByProto() const {
    std::vector<NPC*> live;
    const GameObject* t = protoNPC.npcTemplate.Get();
    const NPC* proto = t ? t->GetComponent<NPC>() : nullptr;
    if (!proto || !platform::Engine::HasCurrent())
        return live;
    for (NPC* npc : platform::Engine::Current().FindObjectsOfType<NPC>())
        if (npc->Enabled() && npc->GetSpecies().IsA(proto->GetSpecies()))
            live.push_back(npc);
    return live;
}

NPCPath PathSpawner::FindPathToSpawn(const std::vector<NPC*>& liveNPCs) const {
    // Besides having nothing to choose from, an empty list would divide by zero further down.
    if (pathList.empty())
        return NPCPath::Zero;

    struct Occupant {
        NPC* npc;
        size_t point;
    };
    std::vector<std::vector<Occupant>> occupants(pathList.size());
    for (size_t i = 0; i < pathList.size(); ++i) {
        const auto& points = pathList[i].points;
        for (size_t j = 0; j < points.size(); ++j)
            for (NPC* npc : liveNPCs)
                if (Vec2::Distance(npc->GetLastPathPosition().XY(), points[j]) < ON_PATH_DISTANCE)
                    occupants[i].push_back({npc, j});
    }
    // A path with no creature on it wins at once, the first in list order; the comparison below
    // runs only when all are occupied.
    for (size_t i = 0; i < pathList.size(); ++i)
        if (occupants[i].empty())
            return pathList[i];

    // The candidate is the path whose rearmost creature has come furthest.
    size_t best = 0;
    float bestValue = 0.0f;
    for (size_t i = 0; i < pathList.size(); ++i) {
        float rearmost = 0.0f;
        bool first = true;
        for (const Occupant& o : occupants[i]) {
            // Length up to the last waypoint plus the straight distance from it: on the path 0, 3,
            // 7 a creature at (3, 2) that last passed the second point has come 3 + 2 = 5. One
            // that matches several points of a path is listed for each, and the smallest value
            // counts.
            const float progress = pathDistance[i][o.point] +
                                   Vec2::Distance(pathList[i].points[o.point], o.npc->GetPosition().XY());
            if (first || progress < rearmost)
                rearmost = progress;
            first = false;
        }
        if (rearmost > bestValue) {
            best = i;
            bestValue = rearmost;
        }
    }
    const int n = protoNPC.maxNumberAllowed / static_cast<int>(pathList.size());
    const float total = pathDistance[best].empty() ? 0.0f : pathDistance[best].back();
    // The gap spaces each path's share of creatures evenly: 6 allowed on 2 paths gives n = 3, and
    // a length of 7 gives 7 / 4 = 1.75, which the rearmost creature must have passed. With a share
    // below 2 the gap is simply 1.
    const float gap = n >= 2 ? total / static_cast<float>(n + 1) : 1.0f;
    return bestValue > gap ? pathList[best] : NPCPath::Zero;
}

void PathSpawner::FindStartPoint(const NPCPath& path, Vec2& startPoint, int& pathIndex) const {
    startPoint = path.points.empty() ? Vec2() : path.points.front();
    pathIndex = 0;
    if (!path.startPoint)
        return;
    startPoint = *path.startPoint;
    float nearest = 0.0f;
    for (size_t i = 0; i < path.points.size(); ++i) {
        const float d = Vec2::Distance(path.points[i], startPoint);
        // On equal distances the earlier point stays chosen.
        if (i == 0 || d < nearest) {
            nearest = d;
            pathIndex = static_cast<int>(i);
        }
    }
}

void PathSpawner::Spawn(const NPCPath& path) {
    Vec2 start;
    int index = 0;
    FindStartPoint(path, start, index);
    // Measured from the chosen start, not from the path's first point, as the two can differ.
    if (const GameObject* p = player.Get())
        if (Vec2::Distance(start, p->Position().XY()) < PLAYER_DISTANCE)
            return;
    const GameObject* original = protoNPC.npcTemplate.Get();
    if (!original || !original->GetComponent<NPC>()) {
        platform::Log::Error("PathSpawner: the creature template is gone; nothing spawned");
        return;
    }
    GameObject& copy = original->GetEngine().Instantiate(*original, start, 0.0f);
    copy.GetComponent<NPC>()->Init(path.points, path.isCyclic, index);
}

}  // namespace rv
