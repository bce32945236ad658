// A fixed creature path read from the map, handed to the path spawner.
#pragma once

#include <optional>
#include <vector>

#include "platform/math/Vec2.h"

namespace rv {

struct NPCPath {
    // Waypoints in walking order.
    std::vector<platform::Vec2> points;
    // The creature level the path is meant for.
    int level = 0;
    bool isCyclic = false;
    // A fixed point where creatures on this path start.
    std::optional<platform::Vec2> startPoint;

    // No path: no points, level 0, not cyclic, no start point.
    static const NPCPath Zero;

    bool operator==(const NPCPath&) const = default;
};

inline const NPCPath NPCPath::Zero{};

}  // namespace rv
