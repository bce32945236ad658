/*
 * Describes the collider as one circle, its centre and radius already converted to world space,
 * and calls ShapeChanged only when the radius differs.
 */
#include "platform/physics/CircleCollider.h"

namespace rv::platform {

void CircleCollider::SetRadius(float value) {
    if (radius == value)
        return;
    radius = value;
    ShapeChanged();
}

void CircleCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::circle;
    shape.center = ToWorld({0.0f, 0.0f});
    shape.radius = WorldRadius(radius);
    out.push_back(shape);
}

}  // namespace rv::platform
