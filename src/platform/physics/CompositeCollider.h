// One collider made of the colliders on its object and below it that are marked
// UsedByComposite: their shapes become this collider's, so contacts, queries and bounds name
// the composite. Its own trigger flag, density and friction apply; members' are ignored.
#pragma once

#include "platform/physics/Collider.h"

namespace rv::platform {

class CompositeCollider : public ComponentOf<CompositeCollider, Collider> {
public:
    CompositeCollider() = default;

    // The members that are in play now.
    std::vector<Collider*> Members() const;

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace rv::platform
