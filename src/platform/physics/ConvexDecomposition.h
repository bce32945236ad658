// Splits a simple polygon outline (convex or concave, either winding) into convex pieces of
// at most a given number of corners: ear clipping, then merging neighbours while they stay
// convex (Hertel-Mehlhorn). The physics library turns a concave polygon into its hull, so
// concave outlines must reach it in pieces.
#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace rv::platform {

class ConvexDecomposition {
public:
    // Counter-clockwise pieces; empty for fewer than three distinct, non-collinear points.
    static std::vector<std::vector<Vec2>> Split(const std::vector<Vec2>& outline, int maxCorners);
    // Corners without repeats and straight-through points, counter-clockwise.
    static std::vector<Vec2> Clean(const std::vector<Vec2>& outline);
    static float SignedArea(const std::vector<Vec2>& polygon);
    static bool IsConvex(const std::vector<Vec2>& ccwPolygon);
};

}  // namespace rv::platform
