// Level1 with a crowd: the level's spawners keep `factor` times the line-up topped up, and extra
// creatures start out at once (copies of the level's templates, in line-up order, each on a
// path the spawners' search finds across the spawn circle, part of the way along it as the
// pre-cache places them) until `total` creatures are out. For the crowd frame benchmark and
// the sight test.
#pragma once

#include <algorithm>
#include <cstddef>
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

namespace rv::bench {

inline size_t LiveCreatures(platform::Engine& engine) {
    size_t live = 0;
    for (const NPC* npc : engine.FindObjectsOfType<NPC>())
        live += npc->Owner().IsTemplate() ? 0 : 1;
    return live;
}

// A world path across the spawn circle of the spawner's grid less a part of its first nodes;
// empty when no draw found a path.
inline std::vector<platform::Vec2> CrossingFor(const Spawner& spawner, int32_t level, std::mt19937& rng,
                                               size_t maxSkipPercent) {
    const MapGrid& grid = spawner.Grid();
    const std::shared_ptr<const PathGrid> search = grid.SearchGrid();
    for (int attempt = 0; attempt < 20; ++attempt) {
        platform::Vec3 start, end;
        Spawner::CircleDiameter(spawner.Radius(), std::uniform_int_distribution<int>(0, 359)(rng), start,
                                end);
        const GridCell* a = grid.GetCell(start);
        const GridCell* b = grid.GetCell(end);
        if (!a || !b)
            continue;
        std::vector<PathNode> path = Pathfinding().FindPath(a->pathNode, b->pathNode, *search, level);
        if (path.empty())
            continue;
        const size_t skip = path.size() * std::uniform_int_distribution<size_t>(0, maxSkipPercent)(rng) / 100;
        path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(std::min(skip, path.size() - 1)));
        return grid.ConvertGridPathToWorldPath(path);
    }
    return {};
}

// False when the crowd could not be put out. `total` 0: factor times the line-up. The extra
// creatures start up to `maxSkipPercent` of the way along their paths (those far along leave
// the map soon).
inline bool PutOutCrowd(Level1Session& session, int factor, size_t total, size_t maxSkipPercent = 80,
                        int maxFrames = 20000) {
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
    if (session.StepUntil(idle, maxFrames) < 0)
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
    size_t lineUp = 0;
    for (const NPCInfo& info : level.NPCs())
        lineUp += static_cast<size_t>(std::max(info.maxNumberAllowed, 0));
    if (total == 0)
        total = lineUp * static_cast<size_t>(factor);
    std::mt19937 rng(4242);
    int placed = 0;
    size_t live = LiveCreatures(session.E());
    // Round after round of the line-up, so every species grows alike.
    while (live < total) {
        const size_t before = static_cast<size_t>(placed);
        for (const NPCInfo& info : level.NPCs()) {
            const Spawner* spawner =
                (info.size == NPCInfo::Size::large ? level.largeGridSpawner : level.smallGridSpawner).get();
            const platform::GameObject* proto = info.npcTemplate.Get();
            const NPC* creature = proto ? proto->GetComponent<NPC>() : nullptr;
            if (!creature)
                return false;
            for (int i = 0; i < info.maxNumberAllowed && live < total; ++i) {
                const std::vector<platform::Vec2> path =
                    CrossingFor(*spawner, creature->level, rng, maxSkipPercent);
                if (path.empty())
                    return false;
                platform::GameObject& copy = level.GetEngine().Instantiate(*proto);
                copy.GetComponent<NPC>()->Init(path, "crowd" + std::to_string(++placed), 0);
                ++live;
            }
        }
        if (static_cast<size_t>(placed) == before)
            return false;
    }
    return true;
}

}  // namespace rv::bench
