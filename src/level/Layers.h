// The game's physics layers: the player, the creature levels and the level-locked map
// colliders, and the switches of the collision matrix between them. A level-locked map
// collider blocks only the creatures and the player whose level lies in its range.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Int2.h"

namespace rv {

namespace platform {
class Collider;
}

class Layers {
public:
    static constexpr int PLAYER_LAYER = 8;
    static constexpr int NPC_LAYER_MIN = 9;  // creatures of level n are on 8 + n
    static constexpr int NPC_LAYER_MAX = 14;
    static constexpr int MAP_LAYER_MIN = 17;
    static constexpr int MAP_LAYER_MAX = 31;

    static Layers& GetInstance();

    // The distinct level-lock ranges of a map, in the order first seen; range j gets map
    // layer MAP_LAYER_MIN + j. More ranges than map layers is an error.
    void SetupLevelLockRanges(const std::vector<platform::Int2>& levelLocks);
    // Puts each map collider whose parent carries a known range on that range's layer.
    void SetupMapCollisionLayers(const std::vector<platform::Collider*>& mapColliders);
    void UpdatePlayerCollisionMask(int level);
    void ToggleCollisionBetweenPlayerAndNPCs(bool enabled);

    const std::vector<platform::Int2>& LevelLockLayers() const { return levelLockLayers; }

private:
    Layers() = default;

    std::vector<platform::Int2> levelLockLayers;
    std::vector<platform::Handle<platform::Collider>> colliders;
};

}  // namespace rv
