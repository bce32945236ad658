// The 32-layer collision matrix: switches read back, filter new pairs and end touching ones.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/ObjectLayer.h"

using namespace rv;
using namespace rv::platform;
using rv::test::Pusher;
using Lines = std::vector<std::string>;

namespace {

// Switches pairs of layers, or an object's layer, and checks the stored matrix, the contact events
// and the ball's path through a wall. The matrix belongs to the world, which the cases of one test
// share, so a case that changes it has to put it back. The pushed ball moves 0.1 units per step
// and meets the wall at x = 1.0 after 10 steps.
class PhysicsMatrix : public test::PhysicsTest {};

TEST_F(PhysicsMatrix, EveryPairCollidesUntilSwitchedOffAndReadsBackBothWays) {
    PhysicsWorld& w = World();
    for (int a = 0; a < LayerMatrix::LAYER_COUNT; ++a)
        for (int b = 0; b < LayerMatrix::LAYER_COUNT; ++b)
            ASSERT_TRUE(w.LayersCollide(a, b));
    // Set as (8, 17) and read below as (17, 8): the order of the two layers does not matter. The
    // second call covers a layer that ignores itself.
    w.IgnoreLayerCollision(8, 17);
    w.IgnoreLayerCollision(31, 31);
    EXPECT_TRUE(w.GetIgnoreLayerCollision(17, 8));
    EXPECT_TRUE(w.GetIgnoreLayerCollision(31, 31));
    EXPECT_FALSE(w.LayersCollide(8, 17));
    EXPECT_TRUE(w.LayersCollide(8, 18));
    // Bit b of a layer's mask is set while it collides with layer b, so ignoring 17 clears only
    // bit 17. The shifted 1 is unsigned so that bit 31 can be used as well.
    EXPECT_EQ(w.CollisionMask(8), ~(1u << 17));
    EXPECT_EQ(w.CollisionMask(31), ~(1u << 31));
    w.IgnoreLayerCollision(17, 8, false);
    EXPECT_TRUE(w.LayersCollide(8, 17));
    EXPECT_THROW(w.IgnoreLayerCollision(32, 0), std::out_of_range);
}

// A pair that touches when the matrix (or an object's layer) changes: exits at once, then
// the ball passes through; switched back while overlapping, the pair meets on the next step.
TEST_F(PhysicsMatrix, SwitchingOffATouchingPairEndsItAndLetsItPass) {
    struct Case {
        const char* name;
        bool trigger;
        bool byObjectLayer;  // move the ball to an ignored layer instead of switching the pair
    };
    const Case cases[] = {{"solid, matrix", false, false},
                          {"trigger, matrix", true, false},
                          {"solid, object layer", false, true},
                          {"trigger, object layer", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kind = c.trigger ? "trigger" : "collision";
        GameObject& ball = Ball("ball", {0.0f, 0.0f});
        ball.AddComponent<Pusher>().target = {10.0f, 0.0f};
        GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f}, c.trigger);
        ObjectLayer::Set(ball, 3);
        ObjectLayer::Set(wall, 5);
        // Layer 4 now ignores the wall's layer 5 from the start, so putting the ball on 4 ends the
        // pair just as switching off 3 and 5 does.
        World().IgnoreLayerCollision(4, 5);
        Steps(12);
        ASSERT_EQ(J(ball).Changes(), (Lines{kind + " enter wall"}));

        if (c.byObjectLayer)
            ObjectLayer::Set(ball, 4);
        else
            World().IgnoreLayerCollision(3, 5);
        // Checked without a step in between: both sides have their exit as soon as the change is
        // made.
        EXPECT_EQ(J(ball).Changes(), (Lines{kind + " enter wall", kind + " exit wall"}));
        EXPECT_EQ(J(wall).Changes(), (Lines{kind + " enter ball", kind + " exit ball"}));
        // Eight steps add 0.8 units, so the ball goes from about 1.0 to 1.8, or with the trigger
        // wall from 1.2 to 2.0. Both are short of 3.0, where it would leave the wall, so the pair
        // can meet again below.
        Steps(8);
        EXPECT_GT(ball.Position().x, 1.2f) << "passes into the wall";
        EXPECT_EQ(J(ball).Changes().size(), 2u);

        if (c.byObjectLayer)
            ObjectLayer::Set(ball, 3);
        else
            World().IgnoreLayerCollision(3, 5, false);
        Steps(1);
        EXPECT_EQ(J(ball).Changes(),
                  (Lines{kind + " enter wall", kind + " exit wall", kind + " enter wall"}));
        E().Destroy(ball);
        E().Destroy(wall);
        Steps(1);
        World().IgnoreLayerCollision(3, 5, false);
        World().IgnoreLayerCollision(4, 5, false);
    }
}

TEST_F(PhysicsMatrix, IgnoredPairsNeverMeetAndOthersAreUntouched) {
    World().IgnoreLayerCollision(9, 17);
    GameObject& ghost = Ball("ghost", {0.0f, 0.0f});
    ObjectLayer::Set(ghost, 9);
    ghost.AddComponent<Pusher>().target = {4.0f, 0.0f};
    GameObject& solid = Ball("solid", {0.0f, 2.0f});
    solid.AddComponent<Pusher>().target = {4.0f, 2.0f};
    // Lock and zone cover the same area on the same layer, one solid and one a trigger, so each
    // ball tests both kinds. The ghost passes both; the other ball is stopped at 1.5 - 0.5 = 1.0.
    GameObject& lock = Wall("lock", {2.0f, 1.0f}, {1.0f, 4.0f});
    ObjectLayer::Set(lock, 17);
    GameObject& zone = Wall("zone", {2.0f, 1.0f}, {1.0f, 4.0f}, true);
    ObjectLayer::Set(zone, 17);
    Steps(60);
    EXPECT_NEAR(ghost.Position().x, 4.0f, 1e-3f);
    EXPECT_TRUE(J(ghost).lines.empty()) << "the matrix filters triggers too";
    EXPECT_NEAR(solid.Position().x, 1.0f, 0.05f);
    EXPECT_EQ(J(solid).Changes(), (Lines{"collision enter lock", "trigger enter zone"}));
}

TEST_F(PhysicsMatrix, ACopyKeepsItsTemplatesLayer) {
    GameObject& t = S().CreateTemplate("creature");
    t.AddComponent<Rigidbody>();
    t.AddComponent<CircleCollider>(0.5f);
    ObjectLayer::Set(t, 11);
    GameObject& copy = E().Instantiate(t, Vec2{3.0f, 0.0f}, 0.0f);
    EXPECT_EQ(ObjectLayer::Of(copy), 11);
    EXPECT_EQ(copy.GetComponent<Collider>()->Layer(), 11);
    EXPECT_EQ(World().OverlapPoint({3.0f, 0.0f}), copy.GetComponent<Collider>());
    EXPECT_EQ(World().OverlapPoint({0.0f, 0.0f}), nullptr) << "templates are not simulated";
}

}  // namespace
