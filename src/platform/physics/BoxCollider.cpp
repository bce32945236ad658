/*
 * Describes the box as a four-corner polygon around the local origin and calls ShapeChanged only
 * when the size differs.
 */
#include "platform/physics/BoxCollider.h"

namespace rv::platform {

void BoxCollider::SetSize(Vec2 value) {
    if (size == value)
        return;
    size = value;
    ShapeChanged();
}

void BoxCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    // A size of 2 by 1 puts the corners at ±1 and ±0.5.
    const Vec2 h = size * 0.5f;
    AppendPolygon({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, out);
}

}  // namespace rv::platform
