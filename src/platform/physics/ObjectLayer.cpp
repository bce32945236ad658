/*
 * Keeps a layer in a component that Set adds only for a non-zero layer, since Of reads a missing
 * one as 0, and reports changes to the physics world.
 */
#include "platform/physics/ObjectLayer.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv::platform {

int ObjectLayer::Of(const GameObject& object) {
    const ObjectLayer* l = object.GetComponent<ObjectLayer>();
    return l ? l->layer : 0;
}

void ObjectLayer::Set(GameObject& object, int layer) {
    if (layer < 0 || layer >= LayerMatrix::LAYER_COUNT)
        throw std::out_of_range("physics layer out of range: " + std::to_string(layer));
    ObjectLayer* l = object.GetComponent<ObjectLayer>();
    if (!l) {
        if (layer == 0)
            return;
        l = &object.AddComponent<ObjectLayer>();
    }
    if (l->layer == layer)
        return;
    l->layer = layer;
    // Without a world there is nothing to re-filter; colliders read their layer when they are
    // built.
    if (PhysicsWorld* world = PhysicsWorld::Find(object.GetEngine()))
        for (Collider* c : object.GetComponents<Collider>())
            world->LayerChanged(*c);
}

}  // namespace rv::platform
