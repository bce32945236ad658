// Tiled pixels to world units (one tile = one unit, origin top-left, y up) and collider shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "TiledFixtures.h"
#include "platform/math/MathUtil.h"
#include "platform/tiled/TiledGeometry.h"

namespace rv::test {
namespace {

using platform::TiledShape;
using platform::TiledShapeKind;
using platform::Vec2;

// Takes the one shape out of a list that should hold exactly one. An empty list fails the test and
// gives a default shape, so the caller's checks fail too instead of reading past the end. The
// shape is returned by value because the list is often a temporary that is gone after the call.
TiledShape Only(const std::vector<TiledShape>& shapes) {
    EXPECT_EQ(shapes.size(), 1u);
    return shapes.empty() ? TiledShape{} : shapes[0];
}

TEST(TiledGeometry, PixelsToWorldUnits) {
    platform::TiledMap map;
    // Width and height differ so that a mix-up of the two would show.
    map.tileWidth = 16;
    map.tileHeight = 8;
    platform::TiledGeometry g(map);
    EXPECT_VEC2_NEAR(g.PixelToWorld({0, 0}), 0.0f, 0.0f);
    // 32 / 16 = 2 to the right, and 8 / 8 = 1 down, which is -1 because world y points up. The
    // next line does the same left of and above the origin, where y turns positive.
    EXPECT_VEC2_NEAR(g.PixelToWorld({32, 8}), 2.0f, -1.0f);
    EXPECT_VEC2_NEAR(g.PixelToWorld({-8, -4}), -0.5f, 0.5f);
    // A cell counts whole tiles, so no tile size is needed and the call is static: column 3, row 2
    // gives (3, -2).
    EXPECT_VEC2_NEAR(platform::TiledGeometry::CellPosition(3, 2), 3.0f, -2.0f);
}

// In the own frame a shape is measured from the object's position, without that position or the
// rotation in it. A scene object supplies both later.
TEST(TiledGeometry, ObjectShapesInTheirOwnFrame) {
    platform::TiledMap map = LoadMap("objects.tmx");
    platform::TiledGeometry g(map);

    // The box hangs down and to the right of its top-left origin, so its centre is half its size
    // away: (2 / 2, -1 / 2). Adding the position (1, -2) puts the centre at (2, -2.5).
    TiledShape box = Only(g.ObjectShapes(ObjectOf(map, 1)));
    EXPECT_EQ(box.kind, TiledShapeKind::Box);
    EXPECT_VEC2_NEAR(box.center, 1.0f, -0.5f);
    EXPECT_VEC2_NEAR(box.size, 2.0f, 1.0f);
    EXPECT_VEC2_NEAR(g.ObjectPosition(ObjectOf(map, 1)), 1.0f, -2.0f);

    TiledShape circle = Only(g.ObjectShapes(ObjectOf(map, 3)));
    EXPECT_EQ(circle.kind, TiledShapeKind::Circle);
    EXPECT_VEC2_NEAR(circle.center, 0.5f, -0.5f);
    EXPECT_NEAR(circle.radius, 0.5f, EPS);

    // A point has no size, but it still gives a shape, so code that looks for spawn spots or the
    // like can find it.
    TiledShape spot = Only(g.ObjectShapes(ObjectOf(map, 5)));
    EXPECT_EQ(spot.kind, TiledShapeKind::Point);
    EXPECT_VEC2_NEAR(g.ObjectPosition(ObjectOf(map, 5)), 0.5f, -0.5f);

    TiledShape wedge = Only(g.ObjectShapes(ObjectOf(map, 6)));
    EXPECT_EQ(wedge.kind, TiledShapeKind::Polygon);
    ASSERT_EQ(wedge.points.size(), 3u);
    EXPECT_VEC2_NEAR(wedge.points[2], 1.0f, -1.0f);
    // Tiled turns clockwise for positive degrees while the world turns counterclockwise, so the
    // sign changes: 45 becomes -45.
    EXPECT_EQ(platform::TiledGeometry::ObjectRotation(ObjectOf(map, 6)), -45.0f);

    // A polyline stays open: three points give three points, with no closing one added.
    TiledShape path = Only(g.ObjectShapes(ObjectOf(map, 7)));
    EXPECT_EQ(path.kind, TiledShapeKind::Polyline);
    ASSERT_EQ(path.points.size(), 3u);
    EXPECT_VEC2_NEAR(path.points[1], 2.0f, 0.0f);
    EXPECT_VEC2_NEAR(path.points[2], 2.0f, -2.0f);

    EXPECT_TRUE(g.ObjectShapes(ObjectOf(map, 11)).empty());  // text
}

TEST(TiledGeometry, EllipseThatIsNoCircleBecomesAnEightPointPolygon) {
    platform::TiledMap map = LoadMap("objects.tmx");
    platform::TiledGeometry g(map);
    TiledShape oval = Only(g.ObjectShapes(ObjectOf(map, 4)));
    ASSERT_EQ(oval.kind, TiledShapeKind::Polygon);
    ASSERT_EQ(oval.points.size(), size_t(platform::TiledGeometry::ELLIPSE_POINTS));
    // A 2 x 1 ellipse around (1, -0.5).
    float minX = 9, maxX = -9, minY = 9, maxY = -9;
    // Dividing by the half axes, 1 and 0.5, turns the ellipse into a unit circle, so a point lies
    // on it when the squares add up to 1.
    for (Vec2 p : oval.points) {
        float dx = (p.x - 1.0f) / 1.0f, dy = (p.y + 0.5f) / 0.5f;
        EXPECT_NEAR(dx * dx + dy * dy, 1.0f, 1e-4f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
        maxY = std::max(maxY, p.y);
    }
    // The outline must touch all four sides of the box, which needs points on the axes. Eight
    // points started half a step off, at 22.5 degrees, would reach only cos 22.5 = 0.92 of the way
    // and leave minX near 0.08.
    EXPECT_NEAR(minX, 0.0f, EPS);
    EXPECT_NEAR(maxX, 2.0f, EPS);
    EXPECT_NEAR(minY, -1.0f, EPS);
    EXPECT_NEAR(maxY, 0.0f, EPS);
}

TEST(TiledGeometry, RotationTurnsAboutTheOriginClockwiseOnScreen) {
    platform::TiledMap map = LoadMap("objects.tmx");
    platform::TiledGeometry g(map);
    // 64 x 32 at (64, 64), turned 90 degrees: it hangs down from its origin, to the left.
    TiledShape turned = Only(g.ObjectShapesInLayer(ObjectOf(map, 2)));
    ASSERT_EQ(turned.kind, TiledShapeKind::Polygon);
    // A clockwise quarter turn takes (x, y) to (y, -x). The corners (0, 0), (2, 0), (2, -1), (0,
    // -1) become (0, 0), (0, -2), (-1, -2), (-1, 0), and adding the origin (2, -2) gives this
    // list. The order is kept, so the loop can compare index by index.
    const Vec2 expected[] = {{2, -2}, {2, -4}, {1, -4}, {1, -2}};
    ASSERT_EQ(turned.points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_VEC2_NEAR(turned.points[i], expected[i].x, expected[i].y);
    // A turned circle stays a circle; only its centre moves.
    TiledShape circle = Only(g.ObjectShapesInLayer(ObjectOf(map, 16)));
    EXPECT_EQ(circle.kind, TiledShapeKind::Circle);
    EXPECT_VEC2_NEAR(circle.center, 5.5f, -2.5f);
    EXPECT_NEAR(circle.radius, 0.5f, EPS);
}

// Placing the own-frame shapes with the object's position and rotation, as a scene object
// does, must land where the layer-frame shapes are.
TEST(TiledGeometry, OwnFrameShapesPlacedByTheObjectMatchTheLayerFrame) {
    platform::TiledMap map = LoadMap("objects.tmx");
    platform::TiledGeometry g(map);
    // Gives any outlined shape as corner points. A box stores only centre and size, so its corners
    // are worked out here, clockwise from the top left.
    auto outline = [](const TiledShape& s) {
        if (s.kind != TiledShapeKind::Box)
            return s.points;
        Vec2 h = s.size * 0.5f;
        return std::vector<Vec2>{{s.center.x - h.x, s.center.y + h.y},
                                 {s.center.x + h.x, s.center.y + h.y},
                                 {s.center.x + h.x, s.center.y - h.y},
                                 {s.center.x - h.x, s.center.y - h.y}};
    };
    // Layer 1 is the object layer. An object without shapes, such as the text, passes the size
    // check with 0 on both sides and skips the inner loop.
    for (const platform::TiledObject& o : map.layers[1].objects) {
        std::vector<TiledShape> own = g.ObjectShapes(o);
        std::vector<TiledShape> placed = g.ObjectShapesInLayer(o);
        ASSERT_EQ(own.size(), placed.size()) << o.name;
        Vec2 at = g.ObjectPosition(o);
        float turn = platform::TiledGeometry::ObjectRotation(o);
        for (size_t i = 0; i < own.size(); ++i) {
            // Rotate first, then move: the other way round would swing the shape about the map's
            // origin instead of the object's.
            Vec2 c = at + platform::math::Rotate(own[i].center, turn);
            // These two kinds have no corners to compare, so the centre is enough. Only here must
            // the kind agree, because a turned box legitimately becomes a polygon in the layer
            // frame.
            if (own[i].kind == TiledShapeKind::Circle || own[i].kind == TiledShapeKind::Point) {
                EXPECT_EQ(placed[i].kind, own[i].kind) << o.name;
                EXPECT_VEC2_NEAR(placed[i].center, c.x, c.y);
                continue;
            }
            std::vector<Vec2> a = outline(own[i]), b = outline(placed[i]);
            ASSERT_EQ(a.size(), b.size()) << o.name;
            // Same corners, though a box turned into a polygon may start at another corner.
            for (Vec2 p : a) {
                Vec2 w = at + platform::math::Rotate(p, turn);
                // Takes the distance to the nearest placed corner; with equal counts checked
                // above, a corner that landed elsewhere has no partner within the tolerance.
                float best = 1e9f;
                for (Vec2 q : b)
                    best = std::min(best, Vec2::Distance(w, q));
                EXPECT_LT(best, 1e-4f) << o.name;
            }
        }
    }
}

TEST(TiledGeometry, TileObjectsUseTheirTilesCollisionFlippedAndScaled) {
    platform::TiledMap map = LoadMap("objects.tmx");
    platform::TiledGeometry g(map);
    struct Case {
        int id;
        Vec2 center, size;
    };
    // Tile 1's collision is the bottom half of the tile; tile objects stand on their origin.
    const Case cases[] = {
        {8, {0.5f, 0.25f}, {1.0f, 0.5f}},
        {9, {0.5f, 0.75f}, {1.0f, 0.5f}},   // flipped vertically: the top half
        {10, {1.0f, 0.5f}, {2.0f, 1.0f}},   // drawn at 64 x 64
        {12, {0.5f, 0.25f}, {1.0f, 0.5f}},  // from the template
    };
    for (const Case& c : cases) {
        TiledShape s = Only(g.ObjectShapes(ObjectOf(map, c.id)));
        EXPECT_EQ(s.kind, TiledShapeKind::Box) << c.id;
        EXPECT_VEC2_NEAR(s.center, c.center.x, c.center.y);
        EXPECT_VEC2_NEAR(s.size, c.size.x, c.size.y);
    }
    // Turned 90 degrees about its bottom-left corner, the bottom half lies right of x = 4.
    TiledShape turned = Only(g.ObjectShapesInLayer(ObjectOf(map, 15)));
    ASSERT_EQ(turned.kind, TiledShapeKind::Polygon);
    // The half tile spans x 0 to 1 and y 0 to 0.5 before the turn. Taking (x, y) to (y, -x) gives
    // x 0 to 0.5 and y -1 to 0, and the origin (4, -8) moves that to the limits checked here.
    for (Vec2 p : turned.points) {
        EXPECT_GE(p.x, 4.0f - EPS);
        EXPECT_LE(p.x, 4.5f + EPS);
        EXPECT_LE(p.y, -8.0f + EPS);
        EXPECT_GE(p.y, -9.0f - EPS);
    }
}

// Shapes of layer tiles are measured from the cell's top-left corner, so y runs from 0 down to -1.
// The same bottom half that is centred at 0.25 for a tile object is at 0.25 - 1 = -0.75 here.
TEST(TiledGeometry, TileLayerCollisionFollowsTheFlipFlags) {
    platform::TiledMap map = LoadMap("objects.tmx");
    platform::TiledGeometry g(map);
    const platform::TiledLayer& ground = map.layers[0];

    // The raw GID still has its flip flags, which TileShapes needs; a GID stripped of them would
    // give the unflipped shape.
    TiledShape plain = Only(g.TileShapes(ground.RawGid(1, 0)));
    EXPECT_EQ(plain.kind, TiledShapeKind::Box);
    EXPECT_VEC2_NEAR(plain.center, 0.5f, -0.75f);
    EXPECT_VEC2_NEAR(plain.size, 1.0f, 0.5f);

    // A vertical flip mirrors within the cell, y to -1 - y, so -0.75 becomes -0.25.
    TiledShape flipped = Only(g.TileShapes(ground.RawGid(1, 2)));  // vertically
    EXPECT_VEC2_NEAR(flipped.center, 0.5f, -0.25f);

    // The triangle with its right angle at the top-left corner.
    TiledShape wedge = Only(g.TileShapes(ground.RawGid(3, 0)));
    ASSERT_EQ(wedge.kind, TiledShapeKind::Polygon);
    ASSERT_EQ(wedge.points.size(), 3u);
    EXPECT_VEC2_NEAR(wedge.points[0], 0.0f, 0.0f);
    EXPECT_VEC2_NEAR(wedge.points[1], 1.0f, 0.0f);
    EXPECT_VEC2_NEAR(wedge.points[2], 0.0f, -1.0f);

    // Diagonal then horizontal flip is a quarter turn clockwise: the right angle goes top-right.
    TiledShape turned = Only(g.TileShapes(ground.RawGid(1, 3)));
    ASSERT_EQ(turned.points.size(), 3u);
    EXPECT_VEC2_NEAR(turned.points[0], 1.0f, 0.0f);
    EXPECT_VEC2_NEAR(turned.points[1], 1.0f, -1.0f);
    EXPECT_VEC2_NEAR(turned.points[2], 0.0f, 0.0f);

    TiledShape dot = Only(g.TileShapes(ground.RawGid(1, 4)));
    EXPECT_EQ(dot.kind, TiledShapeKind::Circle);
    EXPECT_VEC2_NEAR(dot.center, 0.5f, -0.5f);
    EXPECT_NEAR(dot.radius, 0.25f, EPS);

    // GID 0 is an empty cell. GID 1 is a real tile that just has no collision, and both give an
    // empty list.
    EXPECT_TRUE(g.TileShapes(0).empty());
    EXPECT_TRUE(g.TileShapes(1).empty());  // tile 0 has no collision
}

TEST(TiledGeometry, TilesLargerThanACellStandOnItsBottomLeftCorner) {
    const char* tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="big" tilewidth="64" tileheight="64" tilecount="1" columns="1"><image source="big.png"/>
  <tile id="0"><objectgroup><object x="0" y="0" width="64" height="64"/></objectgroup></tile></tileset>
 <tileset firstgid="2" name="fit" tilewidth="64" tileheight="64" tilecount="1" columns="1" tilerendersize="grid"><image source="big.png"/>
  <tile id="0"><objectgroup><object x="0" y="0" width="64" height="64"/></objectgroup></tile></tileset>
 <layer name="L" width="1" height="1"><data encoding="csv">1</data></layer>
</map>)";
    // Both sets use the same 64 pixel image on a 32 pixel grid and differ only in tilerendersize.
    // The layer holds GID 1 alone; GID 2 is asked for directly, as TileShapes goes by the tile
    // sets and not by what is placed.
    platform::TiledLoadResult r = platform::TiledMapLoader::LoadFromText(tmx, "/virtual/big.tmx", nullptr);
    ASSERT_TRUE(r) << r.error;
    platform::TiledGeometry g(*r.map);
    TiledShape big = Only(g.TileShapes(1));
    EXPECT_VEC2_NEAR(big.center, 1.0f, 0.0f);  // covers x 0..2, y -1..1
    EXPECT_VEC2_NEAR(big.size, 2.0f, 2.0f);
    // With the grid render size the tile is scaled to its cell, 64 pixels to 32, so the shape
    // shrinks by half and fills the cell exactly.
    TiledShape fit = Only(g.TileShapes(2));
    EXPECT_VEC2_NEAR(fit.center, 0.5f, -0.5f);
    EXPECT_VEC2_NEAR(fit.size, 1.0f, 1.0f);
}

TEST(TiledGeometry, ShapesWithoutAreaGiveNoCollider) {
    const char* tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
 <objectgroup name="O"><object id="1" x="5" y="5"/><object id="2" x="5" y="5" width="10"><ellipse/></object></objectgroup>
</map>)";
    // Object 1 has no size at all and object 2 is an ellipse 10 wide with no height, which counts
    // as 0. One flat side is enough to drop the shape.
    platform::TiledLoadResult r = platform::TiledMapLoader::LoadFromText(tmx, "/virtual/flat.tmx", nullptr);
    ASSERT_TRUE(r) << r.error;
    platform::TiledGeometry g(*r.map);
    EXPECT_TRUE(g.ObjectShapes(ObjectOf(*r.map, 1)).empty());
    EXPECT_TRUE(g.ObjectShapes(ObjectOf(*r.map, 2)).empty());
}

}  // namespace
}  // namespace rv::test
