#include "platform/physics/EdgeCollider.h"

namespace rv::platform {

void EdgeCollider::SetPoints(std::vector<Vec2> value) {
    points = std::move(value);
    ShapeChanged();
}

void EdgeCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    // Single two-sided edges: Box2D chains are one-sided and abort on close vertices.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        ColliderShape shape;
        shape.kind = ColliderShape::Kind::edge;
        shape.points = {ToWorld(points[i]), ToWorld(points[i + 1])};
        out.push_back(std::move(shape));
    }
}

}  // namespace rv::platform
