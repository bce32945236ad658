// A circle collider. Under an uneven scale it stays a circle, scaled by the larger axis.
#pragma once

#include "platform/physics/Collider.h"

namespace rv::platform {

class CircleCollider : public ComponentOf<CircleCollider, Collider> {
public:
    CircleCollider() = default;
    explicit CircleCollider(float radius_) : radius(radius_) {}

    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius = 0.5f;
};

}  // namespace rv::platform
