/*
 * Finds the scene object for a map object id by walking the owner's subtree depth first, each
 * object before its children; the first match wins.
 */
#include "platform/tiled/TiledMapComponent.h"

#include "platform/core/GameObject.h"
#include "platform/tiled/TiledObjectComponent.h"

namespace rv::platform {

namespace {

GameObject* Find(GameObject& o, int id) {
    if (const auto* c = o.GetComponent<TiledObjectComponent>(); c && c->Id() == id)
        return &o;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (GameObject* f = Find(o.Child(i), id))
            return f;
    return nullptr;
}

}  // namespace

GameObject* TiledMapComponent::FindMapObject(int id) const {
    // Without an owner there is no tree to search.
    return HasOwner() ? Find(Owner(), id) : nullptr;
}

}  // namespace rv::platform
