/*
 * Cuts an outline into convex counter-clockwise pieces. Split first runs Clean, which drops
 * needless corners and fixes the winding that the later steps rely on. An outline that is already
 * convex and small enough is returned whole; otherwise Triangulate clips ears and the triangles
 * are merged greedily across shared edges. Triangles and pieces hold indices into the cleaned
 * points, so shared edges are matched exactly, without comparing coordinates. One tolerance,
 * derived from the outline's extent, serves all the steps.
 */
#include "platform/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace rv::platform {

namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn. (0, 0), (1, 0), (0, 1)
// gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tolerance scaled to the outline, so small and large maps behave alike.
float Tolerance(const std::vector<Vec2>& pts) {
    float extent = 0.0f;
    for (Vec2 p : pts)
        extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The floor of 1 keeps the tolerance from vanishing: an extent of 0.2 gives 1e-6, one of 500
    // gives 5e-4.
    return std::max(extent, 1.0f) * 1e-6f;
}

// Needs a counter-clockwise triangle. Points on its border count as inside, so an ear is not cut
// through a corner that touches it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// Drops repeated and collinear corners of a closed ring (in place).
void Simplify(std::vector<Vec2>& ring, float eps) {
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            const Vec2 prev = ring[(i + ring.size() - 1) % ring.size()];
            const Vec2 next = ring[(i + 1) % ring.size()];
            const Vec2 cur = ring[i];
            const float len = std::max((next - prev).Length(), 1e-12f);
            // The cross product over the base length is the distance of cur from the line through
            // its neighbours: (2, 0.5) between (0, 0) and (4, 0) gives 2 / 4 = 0.5. When both
            // neighbours coincide the product is zero, so the tip of a spike goes too.
            if ((cur - prev).Length() <= eps || std::fabs(Cross(prev, cur, next)) / len <= eps) {
                ring.erase(ring.begin() + static_cast<long>(i));
                changed = true;
                // Each removal gives the neighbours a new corner to judge, so the scan starts
                // over.
                break;
            }
        }
    }
    if (ring.size() < 3)
        ring.clear();
}

// Expects a counter-clockwise ring, in which a positive cross product marks a convex corner. Each
// round clips one corner, so n points give at most n - 2 triangles.
std::vector<std::vector<size_t>> Triangulate(const std::vector<Vec2>& pts, float eps) {
    std::vector<size_t> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = i;
    std::vector<std::vector<size_t>> triangles;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        size_t ear = n;
        size_t fallback = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            const size_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(a, b, c) <= eps)
                continue;  // reflex or flat corner
            if (fallback == n)
                fallback = i;
            // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2), corner 0 fails because (1,1) lies
            // on its closing side, so corner 1 is clipped first.
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                const size_t ik = ring[k];
                if (ik == ia || ik == ib || ik == ic)
                    continue;
                const Vec2 p = pts[ik];
                // An outline that touches itself can hold the same position under two indices;
                // such a twin must not block the ear.
                if (p == a || p == b || p == c)
                    continue;
                if (InTriangle(p, a, b, c, eps))
                    empty = false;
            }
            if (empty)
                ear = i;
        }
        // A self-touching outline may have no clean ear; clipping a convex corner keeps going.
        if (ear == n)
            ear = fallback;
        // No convex corner is left, so what remains has no area to cut and is dropped.
        if (ear == n)
            break;
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<long>(ear));
    }
    if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > eps)
        triangles.push_back(ring);
    return triangles;
}

bool ConvexRing(const std::vector<size_t>& poly, const std::vector<Vec2>& pts, float eps) {
    const size_t n = poly.size();
    // Straight corners pass, since merging often creates them.
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[poly[i]], pts[poly[(i + 1) % n]], pts[poly[(i + 2) % n]]) < -eps)
            return false;
    return true;
}

// Corners that are not straight-through points.
size_t CornerCount(const std::vector<size_t>& poly, const std::vector<Vec2>& pts, float eps) {
    size_t count = 0;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) > eps)
            ++count;
    return count;
}

// Joins a and b across their shared edge, if they share one.
bool Join(const std::vector<size_t>& a, const std::vector<size_t>& b, std::vector<size_t>& out) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        const size_t p = a[i], q = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            // {0, 1, 2} and {0, 2, 3} share 2-0 and join to {0, 1, 2, 3}.
            if (b[j] != q || b[(j + 1) % nb] != p)
                continue;
            // a from q round to p, then b's corners strictly between p and q.
            out.clear();
            for (size_t k = 0; k < na; ++k)
                out.push_back(a[(i + 1 + k) % na]);
            for (size_t k = 2; k < nb; ++k)
                out.push_back(b[(j + k) % nb]);
            return true;
        }
    }
    return false;
}

}  // namespace

// Shoelace sum: positive for counter-clockwise, negative for clockwise, zero for an empty list.
float ConvexDecomposition::SignedArea(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

// Only left turns pass, so a clockwise polygon is reported as not convex.
bool ConvexDecomposition::IsConvex(const std::vector<Vec2>& poly) {
    const float eps = Tolerance(poly);
    for (size_t i = 0; i < poly.size(); ++i)
        if (Cross(poly[i], poly[(i + 1) % poly.size()], poly[(i + 2) % poly.size()]) < -eps)
            return false;
    return poly.size() >= 3;
}

std::vector<Vec2> ConvexDecomposition::Clean(const std::vector<Vec2>& outline) {
    std::vector<Vec2> ring = outline;
    const float eps = Tolerance(ring);
    Simplify(ring, eps);
    if (SignedArea(ring) < 0.0f)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::Split(const std::vector<Vec2>& outline, int maxCorners) {
    const std::vector<Vec2> pts = Clean(outline);
    if (pts.size() < 3 || maxCorners < 3)
        return {};
    const float eps = Tolerance(pts);
    if (static_cast<int>(pts.size()) <= maxCorners && IsConvex(pts))
        return {pts};

    std::vector<std::vector<size_t>> pieces = Triangulate(pts, eps);
    // Greedy merging in a fixed order keeps the result the same from run to run.
    bool merged = true;
    std::vector<size_t> joined;
    while (merged) {
        // After each merge the search restarts at the first pair, because the grown piece may now
        // fit a neighbour it could not join before.
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                if (!Join(pieces[i], pieces[j], joined))
                    continue;
                if (!ConvexRing(joined, pts, eps))
                    continue;
                // Straight points are not counted, as Simplify removes them below before the piece
                // is handed out.
                if (static_cast<int>(CornerCount(joined, pts, eps)) > maxCorners)
                    continue;
                pieces[i] = joined;
                pieces.erase(pieces.begin() + static_cast<long>(j));
                merged = true;
            }
        }
    }

    std::vector<std::vector<Vec2>> out;
    for (const auto& piece : pieces) {
        std::vector<Vec2> poly;
        for (size_t idx : piece)
            poly.push_back(pts[idx]);
        Simplify(poly, eps);
        if (poly.size() >= 3)
            out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace rv::platform
