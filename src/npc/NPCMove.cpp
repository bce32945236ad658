/*
 * Steers a creature along its waypoints, or toward or away from a target, one step at a time.
 * GetNewPosition asks GetNextPath for the point to head for, moves at most one step toward it and
 * measures progress. The stuck flag it writes into the shared NPCData makes the next GetNextPath
 * call ignore the target and go by the path. currentIndex is the waypoint last reached, so the one
 * being walked to is normally currentIndex + 1.
 */
#include "npc/NPCMove.h"

#include <algorithm>
#include <cmath>

#include "npc/NPCData.h"
#include "npc/NPCTarget.h"

namespace rv {

// pathIndex must be a valid index into path, since at() throws std::out_of_range otherwise.
// Setting lastDPS to the maximum lets the next stuck check in GetNewPosition pass, while
// initialDPS, the baseline it is compared with, is kept across paths.
void NPCMove::SetNewPath(const std::vector<platform::Vec2>& path, int pathIndex) {
    currentPath = path;
    currentIndex = pathIndex;
    lastPosition = path.at(static_cast<size_t>(pathIndex));
    lastDPS = std::numeric_limits<float>::max();
    distanceTimer = 0.0f;
}

void NPCMove::SetNextPath(const std::vector<platform::Vec2>& path, int pathIndex) {
    nextPath = path;
    nextPathIndex = pathIndex;
    lastPosition = path.at(static_cast<size_t>(pathIndex));
    lastDPS = std::numeric_limits<float>::max();
    distanceTimer = 0.0f;
}

platform::Vec2 NPCMove::GetLastPosition() const {
    if (currentPath.empty())
        return {};
    return currentPath[static_cast<size_t>(currentIndex)];
}

namespace {
// Halves round to even.
bool SameWholeUnit(platform::Vec2 a, platform::Vec2 b) {
    return std::nearbyint(a.x) == std::nearbyint(b.x) && std::nearbyint(a.y) == std::nearbyint(b.y);
}
}  // namespace

std::optional<platform::Vec2> NPCMove::GetNextPath(platform::Vec3 currentPosition,
                                                   const NPCTarget* targetToFollow,
                                                   NPC::Behaviour reactionOnTarget) {
    const platform::Vec2 here(currentPosition.x, currentPosition.y);
    NPCData& d = *thisNPC;
    while (true) {
        if (!targetToFollow || d.isStucked) {
            d.isEscaping = false;
            d.isAttacking = false;
        } else if (reactionOnTarget == NPC::Behaviour::Passive) {
            d.isAttacking = false;
            d.isEscaping = true;
            if (d.escapeTargets) {
                const platform::Vec3 t = targetToFollow->GetPosition();
                // The target mirrored through the creature.
                return platform::Vec2(here.x + (here.x - t.x), here.y + (here.y - t.y));
            }
        } else if (reactionOnTarget == NPC::Behaviour::Neutral) {
            d.isEscaping = false;
            d.isAttacking = false;
        } else if (reactionOnTarget == NPC::Behaviour::Agressive) {
            d.isAttacking = true;
            d.isEscaping = false;
            if (d.followTargets) {
                const platform::Vec3 t = targetToFollow->GetPosition();
                return platform::Vec2(t.x, t.y);
            }
        }
        if (currentPath.empty())
            return std::nullopt;
        int i = currentIndex + 1;
        if (i > MaxIndex()) {
            if (!nextPath.empty()) {
                // Moved into a local so that nextPath is empty before the loop runs again; the
                // second pass then always returns.
                const std::vector<platform::Vec2> pending = std::move(nextPath);
                nextPath.clear();
                SetNewPath(pending, nextPathIndex);
                continue;
            }
            // A loop needs two points; a single one is a path that is over.
            if (!isCyclic || MaxIndex() < 1)
                return std::nullopt;
            // A closed loop repeats its first point as its last: go on from the second.
            currentIndex = 0;
            // For points P, Q, R, P the index ends at 3 and the next would be 4, past MaxIndex(),
            // so the walk resumes toward Q at index 1.
            i = 1;
        }
        const platform::Vec2 w = currentPath[static_cast<size_t>(i)];
        // Arrival is judged on rounded coordinates, so 4.6 and 5.3 both count as 5. The reached
        // waypoint is still returned this time; the following call aims past it.
        if (SameWholeUnit(here, w))
            currentIndex = i;
        return w;
    }
}

platform::Vec2 NPCMove::GetNewPosition(platform::Vec3 currentPosition, const NPCTarget* targetToFollow,
                                       NPC::Behaviour reactionOnTarget, float dt) {
    const std::optional<platform::Vec2> point =
        GetNextPath(currentPosition, targetToFollow, reactionOnTarget);
    if (!point)
        return lastPosition;
    NPCData& d = *thisNPC;
    const platform::Vec2 here(currentPosition.x, currentPosition.y);
    const float step = dt * d.Speed();
    const platform::Vec2 toPoint = *point - here;
    const float distance = toPoint.Length();
    // A point within one step is landed on exactly, which avoids overshooting it and dividing by a
    // zero distance. Otherwise, with distance 10 and step 2, the move covers 0.2 of the way.
    const platform::Vec2 next =
        distance <= step || distance == 0.0f ? *point : here + toPoint * (step / distance);

    if (distanceTimer == 0.0f)
        positionAtTimeStart = here;
    distanceTimer += dt;
    // Progress is the straight-line distance covered in a window of just over one second. The
    // first non-zero result becomes the baseline for later windows.
    if (distanceTimer > 1.0f) {
        if (d.canBeStucked) {
            lastDPS = platform::Vec2::Distance(positionAtTimeStart, here);
            if (initialDPS == 0.0f)
                initialDPS = lastDPS;
        } else {
            lastDPS = initialDPS;
        }
        distanceTimer = 0.0f;
    }
    // With a baseline of 3, a window that covers less than 1 marks the creature as stuck. Until a
    // window is complete lastDPS is the maximum, so a fresh path does not count as stuck.
    if (d.canBeStucked)
        d.isStucked = lastDPS < initialDPS / 3.0f;
    lastPosition = here;
    return next;
}

}  // namespace rv
