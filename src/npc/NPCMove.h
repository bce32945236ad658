// The waypoint path a creature follows and an optional path to take up after it.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "npc/NPC.h"
#include "platform/core/Time.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv {

class NPCData;
class NPCTarget;

class NPCMove {
public:
    // `data` is the creature's record, shared with it; it outlives the mover.
    explicit NPCMove(NPCData& data) : thisNPC(&data) {}

    void SetNewPath(const std::vector<platform::Vec2>& path, int pathIndex);
    void SetNextPath(const std::vector<platform::Vec2>& path, int pathIndex);
    // The waypoint of the current path last reached.
    platform::Vec2 GetLastPosition() const;
    // The point to head for: the next waypoint, the chased target or the point fled to;
    // none when a non-cyclic path is over. Sets the escaping and attacking flags.
    std::optional<platform::Vec2> GetNextPath(platform::Vec3 currentPosition, const NPCTarget* targetToFollow,
                                              NPC::Behaviour reactionOnTarget);
    // The position after one fixed step of `dt`; measures progress for stuck detection.
    platform::Vec2 GetNewPosition(platform::Vec3 currentPosition, const NPCTarget* targetToFollow,
                                  NPC::Behaviour reactionOnTarget, float dt = platform::Time::FIXED_STEP);
    const NPCData& Data() const { return *thisNPC; }
    int MaxIndex() const { return static_cast<int>(currentPath.size()) - 1; }

    const std::vector<platform::Vec2>& CurrentPath() const { return currentPath; }
    const std::vector<platform::Vec2>& NextPath() const { return nextPath; }
    int CurrentIndex() const { return currentIndex; }
    int NextPathIndex() const { return nextPathIndex; }

    bool isCyclic = false;

private:
    NPCData* thisNPC;
    std::vector<platform::Vec2> currentPath;
    std::vector<platform::Vec2> nextPath;
    int nextPathIndex = 0;
    int currentIndex = 0;
    platform::Vec2 lastPosition;
    platform::Vec2 positionAtTimeStart;
    float initialDPS = 0.0f;
    float lastDPS = std::numeric_limits<float>::max();
    float distanceTimer = 0.0f;
};

}  // namespace rv
