/*
 * Keeps the outlines as given and derives convex pieces from them. Each setter changes `paths`,
 * has Split refill `pieces` and then calls ShapeChanged; AppendShapes hands out the pieces.
 */
#include "platform/physics/PolygonCollider.h"

#include "platform/physics/ConvexDecomposition.h"

namespace rv::platform {

const std::vector<Vec2>& PolygonCollider::Points() const {
    // Gives the returned reference something lasting to point to when there are no paths.
    static const std::vector<Vec2> none;
    return paths.empty() ? none : paths.front();
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    paths.assign(1, std::move(points));
    Split();
    ShapeChanged();
}

void PolygonCollider::SetPathCount(size_t count) {
    paths.resize(count);
    Split();
    ShapeChanged();
}

void PolygonCollider::SetPath(size_t index, std::vector<Vec2> points) {
    // Gaps become empty paths: index 3 on a single path makes four.
    if (index >= paths.size())
        paths.resize(index + 1);
    paths[index] = std::move(points);
    Split();
    ShapeChanged();
}

void PolygonCollider::Split() {
    pieces.clear();
    for (const auto& path : paths)
        for (auto& piece : ConvexDecomposition::Split(path, MAX_PIECE_CORNERS))
            pieces.push_back(std::move(piece));
}

void PolygonCollider::AppendShapes(std::vector<ColliderShape>& out) const {
    for (const auto& piece : pieces)
        AppendPolygon(piece, out);
}

}  // namespace rv::platform
