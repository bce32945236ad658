// A polygon collider made of one or more outlines (paths). Each outline may be concave; it is
// split into convex pieces of at most 8 corners for the physics library, while the game reads
// back the points it gave.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace rv::platform {

class PolygonCollider : public ComponentOf<PolygonCollider, Collider> {
public:
    static constexpr int MAX_PIECE_CORNERS = 8;

    PolygonCollider() = default;
    explicit PolygonCollider(std::vector<Vec2> points) {
        paths.push_back(std::move(points));
        Split();
    }

    // The first path.
    const std::vector<Vec2>& Points() const;
    void SetPoints(std::vector<Vec2> points);
    size_t PathCount() const { return paths.size(); }
    void SetPathCount(size_t count);
    const std::vector<Vec2>& GetPath(size_t index) const { return paths.at(index); }
    void SetPath(size_t index, std::vector<Vec2> points);
    // The convex pieces of all paths, in local units.
    const std::vector<std::vector<Vec2>>& Pieces() const { return pieces; }

protected:
    void AppendShapes(std::vector<ColliderShape>& out) const override;

private:
    void Split();

    std::vector<std::vector<Vec2>> paths;
    std::vector<std::vector<Vec2>> pieces;
};

}  // namespace rv::platform
