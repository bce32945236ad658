/*
 * Caches, for each collider, the target found on the object that owns it, in a registry that is
 * added to the engine on first request. Find answers from the cached entry while it still matches
 * the object and rebuilds it in place otherwise. Objects without a target are cached too, so they
 * also skip the repeated component lookup.
 */
#include "npc/NPCTargetRegistry.h"

#include <iterator>

#include "npc/NPC.h"
#include "npc/NPCTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

NPCTargetRegistry& NPCTargetRegistry::Of(platform::Engine& engine) {
    if (auto* registry = engine.GetSystem<NPCTargetRegistry>())
        return *registry;
    return engine.AddSystem<NPCTargetRegistry>(platform::PhysicsWorld::Of(engine));
}

const NPCTargetRegistry::Target* NPCTargetRegistry::Find(const platform::Collider& collider) {
    platform::GameObject& owner = collider.Owner();
    auto it = entries.find(&collider);
    if (it != entries.end()) {
        const Entry& e = it->second;
        // A collider's address may be reused by a later collider, and components may come and go.
        if (e.owner.Get() == &owner && e.components == owner.ComponentCount() &&
            (!e.target.target || e.component.Get() == e.target.component))
            return e.target.target ? &e.target : nullptr;
    } else {
        // The sweep runs before the new entry is added, because that entry's owner handle is still
        // unset. Every 4096th addition triggers it.
        if (++addedSinceSweep >= SWEEP_EVERY) {
            addedSinceSweep = 0;
            std::erase_if(entries, [](const auto& kv) { return !kv.second.owner.Exists(); });
        }
        it = entries.emplace(&collider, Entry{}).first;
    }
    Entry& e = it->second;
    e.owner = platform::Handle<platform::GameObject>(owner);
    e.components = owner.ComponentCount();
    e.target = {};
    if (NPCTarget* t = owner.GetComponent<NPCTarget>()) {
        // A target that is not also a Component is stored as no target.
        if (auto* component = dynamic_cast<platform::Component*>(t)) {
            e.target = {t, component, dynamic_cast<const NPC*>(t), &typeid(*t)};
            e.component = platform::Handle<platform::Component>(component);
        }
    }
    return e.target.target ? &e.target : nullptr;
}

}  // namespace rv
