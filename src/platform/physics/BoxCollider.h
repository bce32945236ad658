// A box collider: `size` around the offset, in the object's local units.
#pragma once

#include "platform/physics/Collider.h"

namespace rv::platform {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec2 size_) : size(size_) {}

    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size{1.0f, 1.0f};
};

}  // namespace rv::platform
