// What a creature reads of the level it belongs to. The level script implements it; a
// creature finds it on its nearest parent that carries one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "level/PlayMode.h"
#include "platform/math/Vec2.h"

namespace rv {

namespace platform {
class Material;
}
class NPC;
class NPCPlayer;

class NPCLevel {
public:
    // Waypoints ordered from the path's end back to its start; empty when no path was found.
    using PathCallback = std::function<void(const std::vector<platform::Vec2>&)>;

    virtual ~NPCLevel() = default;

    virtual PlayMode playMode() const = 0;
    // The level's player, or null when it has none (yet).
    virtual NPCPlayer* GetPlayer() const = 0;

    // A new path from the creature's position to a destination the spawner picks. The
    // callback may never be called (species not in the line-up, creature off the grid).
    virtual void FindNewPathFor(NPC& /*aNPC*/, PathCallback /*callback*/) {}
    // The same, ending at `endPoint`.
    virtual void FindNewPathFor(NPC& /*aNPC*/, platform::Vec2 /*endPoint*/, PathCallback /*callback*/) {}
    // The map's size in world units: the grid view's cell size times its size in cells.
    // The map spans x in [0, width] and y in [-height, 0].
    virtual platform::Vec2 MapSize() const { return {}; }
    // Given to a frozen creature's sprite; null makes the creature load the default one.
    virtual std::shared_ptr<platform::Material> FadedObstacleMaterial() const { return nullptr; }
};

}  // namespace rv
