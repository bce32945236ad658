// Collider shapes: concave outlines in convex pieces, scale changes, offsets, edges, composites.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/physics/CompositeCollider.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"

using namespace rv;
using namespace rv::platform;
using rv::test::Pusher;
using Lines = std::vector<std::string>;
using Outline = std::vector<Vec2>;

namespace {

// Adds nothing to the shared physics fixture but a name for the suite; the scene, the steps and
// the contact journals come from the base class.
class PhysicsShapes : public test::PhysicsTest {};

// A U open at the top: arms x 0..1 and 2..3, base y 0..1, notch x 1..2, y 1..3.
const Outline U_SHAPE{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Places the corners counter-clockwise from angle 0. With star set, odd corners sit at 0.4 of the
// radius, so RegularPolygon(10, 2, true) alternates 2.0 and 0.8 and makes five tips. A star needs
// an even n, or two outer corners would meet where the outline closes.
Outline RegularPolygon(int n, float r, bool star = false) {
    Outline out;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float ri = star && i % 2 ? r * 0.4f : r;
        out.push_back({ri * std::cos(a), ri * std::sin(a)});
    }
    return out;
}

// Compares within 1e-5 rather than exactly. It is used to show that the splitter cuts between
// existing corners and adds no points of its own.
bool IsCorner(Vec2 p, const Outline& outline) {
    for (Vec2 q : outline)
        if ((p - q).Length() < 1e-5f)
            return true;
    return false;
}

TEST_F(PhysicsShapes, OutlinesSplitIntoConvexPiecesThatCoverThemExactly) {
    // Listed clockwise, so its signed area is negative: the arm of 4 and the rest of the base, 3,
    // give -7.
    Outline clockwiseL{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}};
    // Holds (2,0) twice in a row, ends on its own first point and has (1,0) in the middle of a
    // straight side. What remains is an L of area 3 with one inward corner, hence two pieces.
    Outline withRepeatsAndStraights{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}};
    struct Case {
        const char* name;
        Outline outline;
        // The range leaves the splitter free to choose its cuts. A convex 12-gon is worth 10
        // triangles and a piece of 8 corners holds 6 of them, so one piece is too few and two are
        // enough. The star has 10 corners, so even plain triangles would give no more than 8
        // pieces.
        size_t minPieces, maxPieces;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise L", clockwiseL, 2, 2},
        {"U", U_SHAPE, 3, 3},
        {"repeats and straight-through points", withRepeatsAndStraights, 2, 2},
        {"convex 12-gon", RegularPolygon(12, 2.0f), 2, 2},
        {"star of 10 corners", RegularPolygon(10, 2.0f, true), 3, 8},
        {"convex 40-gon", RegularPolygon(40, 5.0f), 6, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pieces = ConvexDecomposition::Split(c.outline, 8);
        EXPECT_GE(pieces.size(), c.minPieces);
        EXPECT_LE(pieces.size(), c.maxPieces);
        // A lost piece would leave this sum short and a doubled one would push it over, which the
        // checks on single pieces cannot notice.
        float area = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(ConvexDecomposition::IsConvex(piece));
            // Must hold for the clockwise L too, so the winding of the input may not leak into the
            // pieces.
            EXPECT_GT(ConvexDecomposition::SignedArea(piece), 0.0f) << "counter-clockwise";
            for (Vec2 p : piece)
                EXPECT_TRUE(IsCorner(p, c.outline));
            area += ConvexDecomposition::SignedArea(piece);
        }
        // The absolute value is needed for outlines given clockwise; the pieces themselves sum to
        // a positive area.
        EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea(c.outline)), 1e-3f);
    }
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {1, 1}, {2, 2}}, 8).empty()) << "no area";
}

// Checks a concave collider by its points, its queries and its contacts. A convex hull around the
// U would pass the bounds checks but fail each check made in the notch.
TEST_F(PhysicsShapes, ConcavePolygonBehavesAsItsOutline) {
    GameObject& u = S().CreateObject("u");
    auto& poly = u.AddComponent<PolygonCollider>(U_SHAPE);
    EXPECT_EQ(poly.Points(), U_SHAPE) << "the game reads back the points it gave";
    Bounds2D b = poly.GetBounds();
    EXPECT_NEAR(b.min.x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-5f);

    EXPECT_FALSE(poly.OverlapPoint({1.5f, 2.0f})) << "the notch is not inside";
    EXPECT_TRUE(poly.OverlapPoint({0.5f, 2.0f}));
    EXPECT_TRUE(poly.OverlapPoint({1.5f, 0.5f}));
    EXPECT_EQ(World().OverlapPoint({1.5f, 2.0f}), nullptr);
    // The circle spans x 1.2 to 1.8 and its lowest point is y 1.7, so it clears both arms by 0.2
    // and the base by 0.7.
    EXPECT_EQ(World().OverlapCircle({1.5f, 2.0f}, 0.3f), nullptr);

    // A ball dropped into the notch touches nothing; one sent down into the notch stops on the base.
    GameObject& inside = Ball("inside", {1.5f, 2.5f}, 0.3f);
    GameObject& falling = Ball("falling", {1.5f, 5.0f}, 0.3f);
    // The target lies far below the base, so only contact with the U can stop the ball.
    falling.AddComponent<Pusher>().target = {1.5f, -5.0f};
    Steps(5);
    EXPECT_TRUE(J(inside).lines.empty());
    // The first ball hangs in the same column as the falling one and would block its way to the
    // base.
    E().Destroy(inside);
    Steps(60);
    // The base ends at y 1 and the radius is 0.3, so the ball rests at 1.3.
    EXPECT_NEAR(falling.Position().y, 1.3f, 0.05f);
    // One enter for the whole collider, however many convex pieces stand behind it.
    EXPECT_EQ(J(falling).Changes(), (Lines{"collision enter u"}));
}

// Changes the scale after the collider exists and reads the bounds with no step in between, so the
// shape has to be up to date as soon as it is asked for.
TEST_F(PhysicsShapes, CollidersFollowAScaleChange) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*add)(GameObject&);
        Vec3 scale;
        bool onParent;
        Vec2 size;  // bounds after the change
    };
    // Boxes, polygons and edges scale on each axis: the 3 by 3 U under (0.5, 2) becomes 1.5 by 6.
    // A circle stays round and takes the larger factor, so diameter 1 under (3, 1) gives 3 by 3. A
    // negative factor mirrors the box but leaves its size positive.
    const Case cases[] = {
        {"box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>(Vec2{1.0f, 2.0f});
         },
         {2, 3, 1},
         false,
         {2, 6}},
        {"box under a scaled parent",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>(Vec2{1.0f, 2.0f});
         },
         {2, 2, 1},
         true,
         {2, 4}},
        {"circle, uneven scale",
         [](GameObject& o) { o.AddComponent<CircleCollider>(0.5f); },
         {3, 1, 1},
         false,
         {3, 3}},
        {"polygon",
         [](GameObject& o) { o.AddComponent<PolygonCollider>(U_SHAPE); },
         {0.5f, 2, 1},
         false,
         {1.5f, 6}},
        {"edge", [](GameObject& o) { o.AddComponent<EdgeCollider>(); }, {4, 1, 1}, false, {4, 0}},
        {"mirrored box",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>(Vec2{1.0f, 2.0f});
         },
         {-1, 1, 1},
         false,
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = S().CreateObject("parent");
        GameObject& o = parent.CreateChild("o");
        // The body sits on the child even when the parent is scaled, so that case shows the scale
        // reaching a collider through the hierarchy.
        o.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
        c.add(o);
        Collider& col = *o.GetComponent<Collider>();
        (c.onParent ? parent : o).SetLocalScale(c.scale);
        const Vec2 size = col.GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        // Through a zero scale, which leaves no shape at all, and back.
        (c.onParent ? parent : o).SetLocalScale({0.0f, 0.0f, 1.0f});
        // With no shape the collider drops out of the simulation, yet the component stays and must
        // recover once the scale returns.
        EXPECT_FALSE(col.IsSimulated());
        (c.onParent ? parent : o).SetLocalScale(c.scale);
        EXPECT_NEAR(col.GetBounds().Size().x, c.size.x, 1e-4f);
        E().Destroy(parent);
        // Gives the deferred destroy a chance to run before the next case builds its own parent.
        Steps(1);
    }
}

// Neither object is moved here, so the scale change alone has to produce the enter and the exit.
TEST_F(PhysicsShapes, AGrowingBodyMeetsItsNeighbour) {
    GameObject& grower = Ball("grower", {0.0f, 0.0f}, 0.5f);
    GameObject& post = Wall("post", {1.5f, 0.0f}, {1.0f, 1.0f}, true);
    Steps(2);
    EXPECT_TRUE(J(grower).lines.empty());
    // The radius grows from 0.5 to 1.25 and passes the near side of the post at x 1.0; scaling
    // back to 0.5 opens the gap again.
    grower.SetLocalScale({2.5f, 2.5f, 1.0f});
    Steps(1);
    EXPECT_EQ(J(grower).lines, (Lines{"trigger enter post"}));
    EXPECT_EQ(J(post).lines, (Lines{"trigger enter grower"}));
    grower.SetLocalScale({1.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_EQ(J(grower).Changes(), (Lines{"trigger enter post", "trigger exit post"}));
}

TEST_F(PhysicsShapes, OffsetsTurnAndMoveWithTheObject) {
    GameObject& o = S().CreateObject("o");
    o.AddComponent<BoxCollider>(Vec2{1.0f, 1.0f}).SetOffset({2.0f, 0.0f});
    EXPECT_NEAR(o.GetComponent<Collider>()->GetBounds().Center().x, 2.0f, 1e-5f);
    o.SetRotation(90.0f);
    o.SetPosition(Vec2{10.0f, 0.0f});
    // The offset (2, 0) turned by 90 degrees becomes (0, 2), and adding the position (10, 0) gives
    // (10, 2).
    const Vec2 c = o.GetComponent<Collider>()->GetBounds().Center();
    EXPECT_NEAR(c.x, 10.0f, 1e-4f);
    EXPECT_NEAR(c.y, 2.0f, 1e-4f);
    EXPECT_TRUE(o.GetComponent<Collider>()->OverlapPoint({10.0f, 2.4f}));
}

TEST_F(PhysicsShapes, EdgesStopBodiesButHoldNoPoints) {
    GameObject& line = S().CreateObject("line");
    // Two of the points lie only 0.001 apart, right at the height where the ball arrives, so a
    // nearly empty segment must not open a hole or spoil the line.
    auto& edge = line.AddComponent<EdgeCollider>(std::vector<Vec2>{{2, -2}, {2, 0}, {2, 0.001f}, {2, 2}});
    GameObject& ball = Ball("ball", {0.0f, 0.0f});
    ball.AddComponent<Pusher>().target = {5.0f, 0.0f};
    Steps(40);
    EXPECT_NEAR(ball.Position().x, 1.5f, 0.05f);
    EXPECT_EQ(J(ball).Changes(), (Lines{"collision enter line"}));
    // The point lies exactly on the line, but an edge has no inside to hold it.
    EXPECT_FALSE(edge.OverlapPoint({2.0f, 1.0f}));
}

// The parent carries the body, the composite and the journal, while the child boxes only lend
// their shapes. Queries and contacts therefore name the fort, and changes to a child show up in
// the composite.
TEST_F(PhysicsShapes, CompositeIsOneColliderMadeOfItsMembers) {
    GameObject& fort = S().CreateObject("fort");
    fort.AddComponent<Rigidbody>(Rigidbody::BodyType::Static);
    auto& composite = fort.AddComponent<CompositeCollider>();
    // Set on the composite alone; the ball's trigger line below shows that the member shapes
    // follow it.
    composite.SetTrigger(true);
    fort.AddComponent<test::ContactJournal>();
    GameObject& left = fort.CreateChild("left");
    left.AddComponent<BoxCollider>().SetUsedByComposite(true);
    GameObject& right = fort.CreateChild("right");
    right.SetLocalPosition({3.0f, 0.0f, 0.0f});
    right.AddComponent<BoxCollider>().SetUsedByComposite(true);

    EXPECT_EQ(composite.Members().size(), 2u);
    Bounds2D b = composite.GetBounds();
    EXPECT_NEAR(b.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 3.5f, 1e-4f);
    // Hits the right box, yet the query answers with the composite. The gap between the boxes,
    // tested next, stays empty.
    EXPECT_EQ(World().OverlapPoint({3.0f, 0.0f}), &composite);
    EXPECT_EQ(World().OverlapPoint({1.5f, 0.0f}), nullptr);

    GameObject& ball = Ball("ball", {3.0f, 0.0f}, 0.3f);
    Steps(1);
    EXPECT_EQ(J(ball).lines, (Lines{"trigger enter fort"}));
    // The ball touches only the right box, so taking that member out must end the contact although
    // the composite itself stays enabled.
    right.GetComponent<Collider>()->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(J(ball).Changes(), (Lines{"trigger enter fort", "trigger exit fort"}));
    EXPECT_NEAR(composite.GetBounds().max.x, 0.5f, 1e-4f);
    right.GetComponent<Collider>()->SetEnabled(true);
    right.SetLocalScale({3.0f, 1.0f, 1.0f});
    // The box is now 3 wide and centred at x 3, so it ends at 4.5. No step runs before the bounds
    // are read.
    EXPECT_NEAR(composite.GetBounds().max.x, 4.5f, 1e-4f);
}

}  // namespace
