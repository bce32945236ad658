/*
 * Gathers the world-space shapes of the live members, so that the inherited Rebuild turns them
 * into fixtures of the composite, with its settings and its body.
 */
#include "platform/physics/CompositeCollider.h"

#include "platform/core/GameObject.h"

namespace rv::platform {

std::vector<Collider*> CompositeCollider::Members() const {
    std::vector<Collider*> out;
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(false))
        if (c != this && c->live && c->Composite() == this)
            out.push_back(c);
    return out;
}

void CompositeCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    for (Collider* c : Members())
        c->AppendShapes(out);
}

}  // namespace rv::platform
