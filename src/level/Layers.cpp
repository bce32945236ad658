/*
 * Turns level-lock ranges into physics layers and switches collisions between those layers, the
 * creatures and the player. SetupLevelLockRanges must run first, because the position of a range
 * in levelLockLayers decides its layer. SetupMapCollisionLayers then moves the colliders and keeps
 * handles to them, which UpdatePlayerCollisionMask walks for a given player level.
 */
#include "level/Layers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

using platform::Collider;
using platform::Int2;
using platform::PhysicsWorld;

namespace {

PhysicsWorld& Matrix() {
    return PhysicsWorld::Of(platform::Engine::Current());
}

// Both ends of the range count as inside.
bool Outside(int level, Int2 range) {
    return level < range.x || level > range.y;
}

}  // namespace

Layers& Layers::GetInstance() {
    static Layers instance;
    return instance;
}

void Layers::SetupLevelLockRanges(const std::vector<Int2>& levelLocks) {
    std::vector<Int2> ranges;
    for (Int2 r : levelLocks)
        if (std::find(ranges.begin(), ranges.end(), r) == ranges.end())
            ranges.push_back(r);

    platform::Log::Info("SetupLevelLockRanges: ");
    for (Int2 r : ranges)
        platform::Log::Info("(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")");
    // Layers 17 to 31 leave room for 15 ranges. The throw comes before the member is replaced, so
    // the previous ranges stay in force.
    if (static_cast<int>(ranges.size()) > MAP_LAYER_MAX - MAP_LAYER_MIN + 1)
        throw std::runtime_error("The map has too much collider level lock options!");

    levelLockLayers = std::move(ranges);
    PhysicsWorld& matrix = Matrix();
    // Every pair is written, collisions that stay on included, so no setting of an earlier map
    // survives on a layer in use. With range (3, 5), creature levels 1, 2 and 6 pass through and 3
    // to 5 are blocked.
    for (int level = 1; level <= NPC_LAYER_MAX - NPC_LAYER_MIN + 1; ++level)
        for (size_t j = 0; j < levelLockLayers.size(); ++j)
            matrix.IgnoreLayerCollision(NPC_LAYER_MIN + level - 1, MAP_LAYER_MIN + static_cast<int>(j),
                                        Outside(level, levelLockLayers[j]));
}

void Layers::SetupMapCollisionLayers(const std::vector<Collider*>& mapColliders) {
    colliders.clear();
    for (Collider* c : mapColliders)
        colliders.emplace_back(c);
    for (Collider* c : mapColliders) {
        if (!c || !c->HasOwner())
            continue;
        const platform::GameObject* parent = c->Owner().Parent();
        const platform::Properties* props = parent ? parent->GetComponent<platform::Properties>() : nullptr;
        if (!props)
            continue;
        const Int2 range{props->GetInt("level_lock_min"), props->GetInt("level_lock_max")};
        auto it = std::find(levelLockLayers.begin(), levelLockLayers.end(), range);
        // A collider with an unknown range keeps the layer it had.
        if (it == levelLockLayers.end())
            continue;
        platform::ObjectLayer::Set(c->Owner(),
                                   MAP_LAYER_MIN + static_cast<int>(it - levelLockLayers.begin()));
    }
}

void Layers::UpdatePlayerCollisionMask(int level) {
    PhysicsWorld& matrix = Matrix();
    for (auto& h : colliders) {
        const Collider* c = h.Get();
        if (!c)
            continue;
        // The index is worked back from the collider's current layer; one outside the known ranges
        // is skipped. Colliders sharing a layer just write the same value again.
        const int j = c->Layer() - MAP_LAYER_MIN;
        if (j < 0 || j >= static_cast<int>(levelLockLayers.size()))
            continue;
        matrix.IgnoreLayerCollision(PLAYER_LAYER, MAP_LAYER_MIN + j, Outside(level, levelLockLayers[j]));
    }
}

void Layers::ToggleCollisionBetweenPlayerAndNPCs(bool enabled) {
    PhysicsWorld& matrix = Matrix();
    for (int layer = NPC_LAYER_MIN; layer <= NPC_LAYER_MAX; ++layer)
        matrix.IgnoreLayerCollision(PLAYER_LAYER, layer, !enabled);
}

}  // namespace rv
