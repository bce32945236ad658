// Typed references to the targets behind colliders, so a creature's sight resolves what it
// sees without looking components up by type for every collider on every step. An entry is
// made the first time a collider is seen and kept while its object lives with the same
// components.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace rv {

namespace platform {
class Collider;
class Component;
class Engine;
class GameObject;
class PhysicsWorld;
}  // namespace platform
class NPC;
class NPCTarget;

class NPCTargetRegistry : public platform::EngineSystem {
public:
    struct Target {
        NPCTarget* target = nullptr;
        platform::Component* component = nullptr;
        // Set for creatures, which are of a kind by species; others are of a kind by class.
        const NPC* creature = nullptr;
        const std::type_info* type = nullptr;
    };

    explicit NPCTargetRegistry(platform::PhysicsWorld& world) : world(world) {}
    static NPCTargetRegistry& Of(platform::Engine& engine);

    // The engine's physics, found once rather than on every look-around.
    platform::PhysicsWorld& World() const { return world; }

    // The target on the collider's object; null when it carries none.
    const Target* Find(const platform::Collider& collider);

private:
    struct Entry {
        platform::Handle<platform::GameObject> owner;
        size_t components = 0;
        platform::Handle<platform::Component> component;
        Target target;
    };
    // Entries of gone objects are dropped now and then, not on every change.
    static constexpr size_t SWEEP_EVERY = 4096;

    platform::PhysicsWorld& world;
    std::unordered_map<const platform::Collider*, Entry> entries;
    size_t addedSinceSweep = 0;
};

}  // namespace rv
