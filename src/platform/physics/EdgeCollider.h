// An open line of edges, solid from both sides. Edges never collide with other edges, and a
// point is never inside one.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace rv::platform {

class EdgeCollider : public ComponentOf<EdgeCollider, Collider> {
public:
    EdgeCollider() = default;
    explicit EdgeCollider(std::vector<Vec2> points_) : points(std::move(points_)) {}

    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> value);

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace rv::platform
