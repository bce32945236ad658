// Keeps one creature template populated on a set of fixed map paths: about once a second,
// while fewer than the allowed number live, one more enters the path with the most room at
// its start. Owned by the level and advanced by its frame update.
#pragma once

#include <vector>

#include "npc/NPCInfo.h"
#include "npc/NPCPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Vec2.h"

namespace rv {

class NPC;

class PathSpawner {
public:
    static constexpr float ATTEMPT_SECONDS = 1.0f;
    // Nothing spawns closer than this to the player (one step below 9.6 in floats).
    static constexpr float PLAYER_DISTANCE = 9.599999f;
    // A creature whose last waypoint is this close to a path point is on that path.
    static constexpr float ON_PATH_DISTANCE = 0.01f;

    PathSpawner(NPCInfo protoNPC, std::vector<NPCPath> pathList);

    void Update(float deltaTime);
    // The path to spawn on next, or NPCPath::Zero.
    NPCPath FindPathToSpawn(const std::vector<NPC*>& liveNPCs) const;
    void FindStartPoint(const NPCPath& path, platform::Vec2& startPoint, int& pathIndex) const;
    // Active creatures of the template's class or one derived from it, behaviour enabled.
    std::vector<NPC*> FindActiveNPCsByProto() const;

    bool isEnabled = true;
    // The player's object: when set, nothing spawns near it.
    platform::Handle<platform::GameObject> player;

    const std::vector<NPCPath>& PathList() const { return pathList; }
    const std::vector<std::vector<float>>& PathDistance() const { return pathDistance; }
    const NPCInfo& ProtoNPC() const { return protoNPC; }
    float Timer() const { return timer; }

private:
    void Spawn(const NPCPath& path);

    const NPCInfo protoNPC;
    const std::vector<NPCPath> pathList;
    // Per path, the length walked up to each point.
    std::vector<std::vector<float>> pathDistance;
    float timer = 0.0f;
};

}  // namespace rv
