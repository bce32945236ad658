/*
 * Works out collider shapes for map objects and for tiles placed in layers. Each shape starts as a
 * Prim in pixels with y down, passes through rotation, flips, scaling and translation there, and
 * is turned into a TiledShape in world units by ToShape at the end. Tile objects and layer cells
 * share TilePrims, which places a tile's collision shapes onto the rectangle where its image is
 * drawn; the callers differ in how they find that rectangle. Rotation turns about the current
 * origin, so it has to come before the move to an object's position.
 */
#include "platform/tiled/TiledGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace rv::platform {

namespace {

// Shapes are worked out in Tiled pixels (y down) and only turned into world units at the end;
// boxes and ellipses stay axis-aligned until a rotation forces them into points.
struct Prim {
    // Point, Box and Ellipse are described by center, the last two also by half; Polygon and
    // Polyline by points alone. When the kind changes to Polygon, center and half keep stale
    // values that must not be read.
    enum class Kind { Point, Box, Ellipse, Polygon, Polyline } kind = Kind::Point;
    Vec2 center;
    Vec2 half;  // half size of a box, radii of an ellipse
    std::vector<Vec2> points;
};

// p -> (swap ? (p.y, p.x) : p) * scale + offset: flips, scaling and translation.
struct AxisMap {
    bool swap = false;
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset;

    Vec2 Apply(Vec2 p) const {
        if (swap)
            std::swap(p.x, p.y);
        return {p.x * scale.x + offset.x, p.y * scale.y + offset.y};
    }
    // For sizes rather than positions: the offset is left out and the sign dropped, so a mirrored
    // box keeps a positive half size.
    Vec2 Extent(Vec2 h) const {
        if (swap)
            std::swap(h.x, h.y);
        return {std::fabs(h.x * scale.x), std::fabs(h.y * scale.y)};
    }
};

// Maps the fields of all kinds alike; those the kind does not use change too, without effect on
// the result.
void Map(Prim& p, const AxisMap& m) {
    p.center = m.Apply(p.center);
    p.half = m.Extent(p.half);
    for (Vec2& v : p.points)
        v = m.Apply(v);
}

// The points lie on the ellipse, 45 degrees apart from the +x end, so the polygon sits slightly
// inside the curve.
std::vector<Vec2> EllipsePoints(Vec2 center, Vec2 radii) {
    std::vector<Vec2> pts;
    for (int k = 0; k < TiledGeometry::ELLIPSE_POINTS; ++k) {
        float a = float(k) * 2.0f * math::PI / float(TiledGeometry::ELLIPSE_POINTS);
        pts.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return pts;
}

// The tolerance grows with the radii, since rounding does too: at radius 16 a difference of about
// 0.000016 still passes.
bool IsCircle(Vec2 radii) {
    return std::fabs(radii.x - radii.y) <= 1e-6f * std::max(radii.x, radii.y);
}

// Tiled turns clockwise on screen, which in y-down pixels is the usual rotation matrix.
Vec2 Turn(Vec2 v, float degrees) {
    // At 90 degrees (1, 0) becomes (0, 1), that is from right to down.
    float a = degrees * math::DEG2RAD;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Turns about (0, 0), not about the shape's centre. A box or a stretched ellipse cannot express a
// rotation and becomes a polygon, even at 90 degrees; a circle only has its centre moved. Whole
// turns return early so that a box stays a box.
void Rotate(Prim& p, float degrees) {
    if (std::fmod(degrees, 360.0f) == 0.0f)
        return;
    if (p.kind == Prim::Kind::Box) {
        Vec2 c = p.center, h = p.half;
        p.points = {
            {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
        p.kind = Prim::Kind::Polygon;
    } else if (p.kind == Prim::Kind::Ellipse && !IsCircle(p.half)) {
        p.points = EllipsePoints(p.center, p.half);
        p.kind = Prim::Kind::Polygon;
    }
    p.center = Turn(p.center, degrees);
    for (Vec2& v : p.points)
        v = Turn(v, degrees);
}

// The object's own shape in pixels relative to its origin, not rotated.
bool OwnPrim(const TiledObject& o, Prim& p) {
    switch (o.shape) {
        case TiledObjectShape::Rectangle:
        case TiledObjectShape::Ellipse:
            if (o.width <= 0.0f || o.height <= 0.0f)
                return false;
            p.kind = o.shape == TiledObjectShape::Rectangle ? Prim::Kind::Box : Prim::Kind::Ellipse;
            p.half = {o.width * 0.5f, o.height * 0.5f};
            // The origin of a rectangle or ellipse is its top-left corner, so its centre lies half
            // a size right and down.
            p.center = p.half;
            return true;
        case TiledObjectShape::Point:
            p.kind = Prim::Kind::Point;
            return true;
        case TiledObjectShape::Polygon:
        case TiledObjectShape::Polyline:
            p.kind = o.shape == TiledObjectShape::Polygon ? Prim::Kind::Polygon : Prim::Kind::Polyline;
            p.points = o.points;
            return true;
        case TiledObjectShape::Tile:
        case TiledObjectShape::Text:
            return false;
    }
    return false;
}

// A tile's collision shapes in its image's pixels, flipped as the tile is drawn, then scaled
// to `drawn` size (already transposed for a diagonal flip) and moved to `topLeft`.
std::vector<Prim> TilePrims(const TiledTile& tile, Vec2 imageSize, TiledGid gid, Vec2 drawn, Vec2 topLeft) {
    std::vector<Prim> out;
    Vec2 size = imageSize;
    AxisMap flip;
    // The diagonal flip transposes the image, so its sides swap before the mirrors use them. With
    // a 16 x 32 image the point (4, 10) goes to (10, 4) in a 32 x 16 area, and a horizontal flip
    // then takes x to 32 - 10 = 22.
    if (gid.flipDiagonally) {
        flip.swap = true;
        std::swap(size.x, size.y);
    }
    AxisMap mirror;
    if (gid.flipHorizontally) {
        mirror.scale.x = -1.0f;
        mirror.offset.x = size.x;
    }
    if (gid.flipVertically) {
        mirror.scale.y = -1.0f;
        mirror.offset.y = size.y;
    }
    AxisMap place;
    // An image side of zero keeps scale 1 instead of dividing by zero.
    place.scale = {size.x > 0 ? drawn.x / size.x : 1.0f, size.y > 0 ? drawn.y / size.y : 1.0f};
    place.offset = topLeft;
    for (const TiledObject& c : tile.collision) {
        Prim p;
        if (!OwnPrim(c, p))
            continue;
        // The order is fixed: the shape's own rotation and position put it in the image, then the
        // diagonal flip, the mirrors and finally the placement act on the image as a whole.
        Rotate(p, c.rotation);
        Map(p, AxisMap{false, {1.0f, 1.0f}, c.position});
        Map(p, flip);
        Map(p, mirror);
        Map(p, place);
        out.push_back(std::move(p));
    }
    return out;
}

TiledShape ToShape(const Prim& p, float tw, float th) {
    // The negative y scale turns y upward. With 16-pixel tiles a box centred at (8, 8) with half
    // size (8, 8) gets centre (0.5, -0.5) and size 1 x 1.
    AxisMap toWorld{false, {1.0f / tw, -1.0f / th}, {}};
    Prim w = p;
    Map(w, toWorld);
    TiledShape s;
    // Set for each kind, but polygons and polylines carry their place in their points, so their
    // center is not to be added again.
    s.center = w.center;
    switch (w.kind) {
        case Prim::Kind::Point:
            s.kind = TiledShapeKind::Point;
            break;
        case Prim::Kind::Box:
            s.kind = TiledShapeKind::Box;
            s.size = w.half * 2.0f;
            break;
        case Prim::Kind::Ellipse:
            // Tested in world units because non-square tiles distort circles: radii of 8 and 8
            // pixels on 16 x 8 tiles become 0.5 and 1, which needs the polygon.
            if (IsCircle(w.half)) {
                s.kind = TiledShapeKind::Circle;
                s.radius = (w.half.x + w.half.y) * 0.5f;
            } else {
                s.kind = TiledShapeKind::Polygon;
                s.points = EllipsePoints(w.center, w.half);
            }
            break;
        case Prim::Kind::Polygon:
            s.kind = TiledShapeKind::Polygon;
            s.points = w.points;
            break;
        case Prim::Kind::Polyline:
            s.kind = TiledShapeKind::Polyline;
            s.points = w.points;
            break;
    }
    return s;
}

}  // namespace

// Tile sizes below 1 count as 1, so a map without sizes does not cause a division by zero.
TiledGeometry::TiledGeometry(const TiledMap& map_)
    : map(map_),
      tileWidth(float(std::max(map_.tileWidth, 1))),
      tileHeight(float(std::max(map_.tileHeight, 1))) {}

namespace {

// Where a tile object's image lies relative to its origin, by the tile set's alignment.
Vec2 AlignedTopLeft(const std::string& alignment, Vec2 size) {
    // Negative y is up here: the default puts the image's bottom-left corner on the origin.
    // TileObjectSprite in the builder reads the same names as a pivot, so the two must change
    // together or colliders and picture drift apart.
    float x = 0.0f, y = -size.y;  // bottom-left, the orthogonal default
    if (alignment == "topleft" || alignment == "top" || alignment == "topright")
        y = 0.0f;
    else if (alignment == "left" || alignment == "center" || alignment == "right")
        y = -size.y * 0.5f;
    if (alignment == "top" || alignment == "center" || alignment == "bottom")
        x = -size.x * 0.5f;
    else if (alignment == "topright" || alignment == "right" || alignment == "bottomright")
        x = -size.x;
    return {x, y};
}

// Neither the object's rotation nor its position is applied here; callers add them if they need
// them. The result is empty for a tile object whose GID has no tile set or no tile entry.
std::vector<Prim> ObjectPrims(const TiledMap& map, const TiledObject& o) {
    std::vector<Prim> out;
    if (o.shape != TiledObjectShape::Tile) {
        Prim p;
        if (OwnPrim(o, p))
            out.push_back(std::move(p));
        return out;
    }
    const TiledTileset* ts = map.TilesetFor(o.gid);
    const TiledTile* tile = map.TileFor(o.gid);
    if (!ts || !tile)
        return out;
    TiledGid gid = TiledGid::Decode(o.gid);
    Vec2 image = ts->TileSize(int(gid.id - ts->firstGid));
    // The object's own size wins where it is positive, each side separately, and the collision
    // shapes stretch with it.
    Vec2 drawn{o.width > 0 ? o.width : image.x, o.height > 0 ? o.height : image.y};
    Vec2 topLeft = AlignedTopLeft(ts->objectAlignment, drawn) + ts->tileOffset;
    return TilePrims(*tile, image, gid, drawn, topLeft);
}

}  // namespace

std::vector<TiledShape> TiledGeometry::ObjectShapes(const TiledObject& object) const {
    std::vector<TiledShape> out;
    for (const Prim& p : ObjectPrims(map, object))
        out.push_back(ToShape(p, tileWidth, tileHeight));
    return out;
}

std::vector<TiledShape> TiledGeometry::ObjectShapesInLayer(const TiledObject& object) const {
    std::vector<TiledShape> out;
    for (Prim& p : ObjectPrims(map, object)) {
        // Done in pixels, before the division by the tile size, because a rotation after an uneven
        // scaling would skew the shape.
        Rotate(p, object.rotation);
        Map(p, AxisMap{false, {1.0f, 1.0f}, object.position});
        out.push_back(ToShape(p, tileWidth, tileHeight));
    }
    return out;
}

std::vector<TiledShape> TiledGeometry::TileShapes(uint32_t rawGid) const {
    std::vector<TiledShape> out;
    const TiledTileset* ts = map.TilesetFor(rawGid);
    const TiledTile* tile = map.TileFor(rawGid);
    if (!ts || !tile || tile->collision.empty())
        return out;
    TiledGid gid = TiledGid::Decode(rawGid);
    Vec2 image = ts->TileSize(int(gid.id - ts->firstGid));
    Vec2 drawn = image;
    if (gid.flipDiagonally)
        std::swap(drawn.x, drawn.y);
    if (ts->tileRenderSize == "grid" && drawn.x > 0 && drawn.y > 0) {
        // The smaller ratio fits both sides: a 32 x 64 tile on a 16 x 16 grid is scaled by
        // min(0.5, 0.25) and drawn 8 x 16. Other fill modes stretch it to the whole cell.
        if (ts->fillMode == "preserve-aspect-fit")
            drawn = drawn * std::min(tileWidth / drawn.x, tileHeight / drawn.y);
        else
            drawn = {tileWidth, tileHeight};
    }
    // Tiles larger than a cell stand on the cell's bottom-left corner.
    Vec2 topLeft = Vec2{0.0f, tileHeight - drawn.y} + ts->tileOffset;
    for (const Prim& p : TilePrims(*tile, image, gid, drawn, topLeft))
        out.push_back(ToShape(p, tileWidth, tileHeight));
    return out;
}

}  // namespace rv::platform
