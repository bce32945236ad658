// Bodies: move-position stopped by walls, teleports, constraints, velocities, poses, and the same
// motion in a scene played after another.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

using namespace rv;
using namespace rv::platform;
using rv::test::Pusher;
using BodyType = Rigidbody::BodyType;

namespace {

// Drives bodies by move-position, direct position writes, velocities and pushes, then checks where
// they and their colliders end up. Each test builds its scene with the fixture's helpers, advances
// it with Steps, and reads the object, the body or the contact journal. The expected numbers rest
// on a fixed step of 0.02 s: a Pusher at 5 units/s covers 0.1 units per step.
class PhysicsBodies : public test::PhysicsTest {};

TEST_F(PhysicsBodies, MovePositionArrivesUnlessAWallStopsIt) {
    struct Case {
        const char* name;
        BodyType type;
        bool wall;
        float endX;
    };
    // The wall's left face is at 2 - 0.5 = 1.5, so a dynamic ball of radius 0.5 is held with its
    // centre at 1.0. A kinematic body is not stopped by it and reaches 4.
    const Case cases[] = {
        {"dynamic, open floor", BodyType::Dynamic, false, 4.0f},
        {"dynamic, wall", BodyType::Dynamic, true, 1.0f},
        {"kinematic, wall", BodyType::Kinematic, true, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ball = Ball("ball", {0.0f, 0.0f}, 0.5f, c.type);
        ball.AddComponent<Pusher>().target = {4.0f, 0.0f};
        if (c.wall)
            Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
        // The way of 4 units takes 40 steps; the other 20 show that the ball stays where it
        // arrived or was stopped.
        Steps(60);
        EXPECT_NEAR(ball.Position().x, c.endX, c.wall && c.type == BodyType::Dynamic ? 0.05f : 1e-4f);
        EXPECT_NEAR(ball.Position().y, 0.0f, 1e-3f);
        Rigidbody& rb = *ball.GetComponent<Rigidbody>();
        EXPECT_NEAR(rb.Velocity().Length(), 0.0f, 1e-3f) << "a move does not leave the body drifting";
        // Walks the roots from the back so that the remaining indices stay valid if a root leaves
        // the list. The step after it lets the destruction finish, so no old wall stands in the
        // next case.
        for (size_t i = S().RootCount(); i-- > 0;)
            E().Destroy(S().Root(i));
        Steps(1);
    }
}

TEST_F(PhysicsBodies, OneLongMoveIsStoppedByAThinWall) {
    GameObject& ball = Ball("ball", {0.0f, 0.0f}, 0.25f);
    Wall("wall", {1.0f, 0.0f}, {0.1f, 4.0f});
    // The target lies beyond the wall, whose left face is at 0.95. A sweep stops the centre at
    // 0.95 - 0.25 = 0.7, between the two limits below, while a jump would land at 1.9.
    ball.GetComponent<Rigidbody>()->MovePosition({1.9f, 0.0f});
    Steps(1);
    EXPECT_LT(ball.Position().x, 0.75f) << "a move is not a teleport";
    EXPECT_GT(ball.Position().x, 0.6f);
    Steps(1);
    EXPECT_EQ(J(ball).Changes(), (std::vector<std::string>{"collision enter wall"}));
}

TEST_F(PhysicsBodies, WritingThePositionTeleportsTheBody) {
    GameObject& ball = Ball("ball", {0.0f, 0.0f});
    Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    Steps(1);
    ball.SetPosition(Vec2{4.0f, 0.0f});
    // Read before any step: writing the object's position must reach the body at once.
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->Position(), (Vec2{4.0f, 0.0f}));
    Steps(2);
    EXPECT_NEAR(ball.Position().x, 4.0f, 1e-5f);
    EXPECT_TRUE(J(ball).lines.empty()) << "a teleport does not sweep through the wall";
    ball.SetRotation(30.0f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Rotation(), 30.0f, 1e-4f);
}

TEST_F(PhysicsBodies, VelocitiesMoveTheBodyAndItsObject) {
    GameObject& parent = S().CreateObject("parent");
    parent.SetPosition(Vec2{10.0f, 0.0f});
    GameObject& o = parent.CreateChild("o");
    auto& rb = o.AddComponent<Rigidbody>();
    o.AddComponent<CircleCollider>();
    rb.SetAngularDrag(0.0f);
    rb.SetVelocity({1.0f, 2.0f});
    rb.SetAngularVelocity(90.0f);
    // 50 steps are 1 s, so the body travels (1, 2) from the parent's x of 10 and turns 90 degrees.
    // The local x is 1 because the parent itself does not move.
    Steps(50);
    EXPECT_NEAR(o.Position().x, 11.0f, 1e-3f);
    EXPECT_NEAR(o.Position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(o.LocalPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(o.Rotation(), 90.0f, 1e-2f);
    // The angular velocity of 90 is still set and would add 1.8 degrees in a step; the move has to
    // land on 45 all the same.
    rb.MoveRotation(45.0f);
    Steps(1);
    EXPECT_NEAR(o.Rotation(), 45.0f, 1e-3f);
}

TEST_F(PhysicsBodies, ConstraintsHoldAgainstPushes) {
    struct Case {
        const char* name;
        uint8_t constraints;
        bool moves, turns;
    };
    const Case cases[] = {
        {"free", Rigidbody::FREEZE_NONE, true, true},
        {"rotation frozen", Rigidbody::FREEZE_ROTATION, true, false},
        {"position frozen", Rigidbody::FREEZE_POSITION, false, true},
        {"all frozen", Rigidbody::FREEZE_ALL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A ball hits the lower half of a box, which pushes and turns a free box.
        GameObject& box = S().CreateObject("box");
        box.SetPosition(Vec2{2.0f, 0.0f});
        box.AddComponent<Rigidbody>().SetConstraints(c.constraints);
        box.AddComponent<BoxCollider>(Vec2{1.0f, 2.0f});
        // The ball's path lies 0.6 below the box's centre, which gives the push a lever arm. It
        // touches after 12 steps, when its centre is at 1.5 - 0.3 = 1.2.
        GameObject& ball = Ball("ball", {0.0f, -0.6f}, 0.3f);
        ball.GetComponent<Rigidbody>()->SetMass(5.0f);
        ball.AddComponent<Pusher>().target = {6.0f, -0.6f};
        Steps(40);
        EXPECT_EQ(std::fabs(box.Position().x - 2.0f) > 0.1f, c.moves);
        EXPECT_EQ(std::fabs(box.Rotation()) > 1.0f, c.turns);
        E().Destroy(box);
        E().Destroy(ball);
        Steps(1);
    }
}

TEST_F(PhysicsBodies, CollidersJoinABodyAddedLaterAndLeaveItWhenItGoes) {
    GameObject& o = S().CreateObject("o");
    auto& box = o.AddComponent<BoxCollider>();
    EXPECT_TRUE(box.IsSimulated());
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    auto& rb = o.AddComponent<Rigidbody>();
    EXPECT_EQ(box.AttachedRigidbody(), &rb);
    EXPECT_EQ(World().BodyCount(), 1u) << "the collider's own static body is gone";
    rb.SetVelocity({1.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(box.GetBounds().Center().x, 0.2f, 1e-3f);
    rb.SetEnabled(false);
    EXPECT_FALSE(box.IsSimulated()) << "a switched-off body takes its colliders along";
    rb.SetEnabled(true);
    EXPECT_TRUE(box.IsSimulated());
    E().Destroy(rb);
    Steps(1);
    EXPECT_TRUE(box.IsSimulated());
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    // Taken after the step that removes the body, which had velocity 1 until then; from here on
    // the position has to stay exactly equal.
    const float x = o.Position().x;
    Steps(5);
    EXPECT_EQ(o.Position().x, x) << "static again";
    EXPECT_NEAR(box.GetBounds().Center().x, x, 1e-5f);
}

TEST_F(PhysicsBodies, AColliderMovedUnderABodyJoinsIt) {
    GameObject& carrier = S().CreateObject("carrier");
    auto& rb = carrier.AddComponent<Rigidbody>();
    GameObject& load = S().CreateObject("load");
    auto& box = load.AddComponent<BoxCollider>();
    load.SetParent(&carrier);
    EXPECT_EQ(box.AttachedRigidbody(), &rb);
    EXPECT_EQ(World().BodyCount(), 1u);
    rb.SetVelocity({0.0f, 1.0f});
    Steps(10);
    EXPECT_NEAR(box.GetBounds().Center().y, 0.2f, 1e-3f);
}

TEST_F(PhysicsBodies, CopiesOfATemplateGetBodiesOfTheirOwn) {
    GameObject& t = S().CreateTemplate("t");
    t.AddComponent<Rigidbody>().SetConstraints(Rigidbody::FREEZE_ROTATION);
    t.AddComponent<CircleCollider>(0.25f).SetTrigger(true);
    GameObject& a = E().Instantiate(t, Vec2{1.0f, 0.0f}, 0.0f);
    GameObject& b = E().Instantiate(t, Vec2{5.0f, 0.0f}, 0.0f);
    // Two and not three: the template itself has no body in the world.
    EXPECT_EQ(World().BodyCount(), 2u);
    EXPECT_EQ(a.GetComponent<Rigidbody>()->Constraints(), Rigidbody::FREEZE_ROTATION);
    EXPECT_TRUE(b.GetComponent<Collider>()->IsTrigger());
    EXPECT_NEAR(b.GetComponent<Collider>()->GetBounds().Center().x, 5.0f, 1e-5f);
}

// A pile of overlapping balls pushed apart: the solver meets many contacts at once, in the
// order Box2D found their pairs.
class PhysicsAcrossScenes : public test::PhysicsTest {
protected:
    void SetUp() override {
        E().RegisterScene("Pile", [this](Scene&) {
            for (int i = 0; i < 16; ++i)
                Ball("ball" + std::to_string(i),
                     {0.7f * static_cast<float>(i % 4),
                      0.7f * static_cast<float>(i / 4) + 0.1f * static_cast<float>(i % 3)});
        });
        E().RegisterScene("Other", [this](Scene&) {
            for (int i = 0; i < 24; ++i)
                Ball("other" + std::to_string(i),
                     {0.8f * static_cast<float>(i % 6), 0.8f * static_cast<float>(i / 6) - 9.0f},
                     0.3f + 0.05f * static_cast<float>(i % 4));
        });
    }
    std::vector<Vec2> PlayPile() {
        E().LoadScene("Pile");
        Steps(40);
        std::vector<Vec2> at;
        for (size_t i = 0; i < S().RootCount(); ++i)
            at.push_back(S().Root(i).Position().XY());
        return at;
    }
};

TEST_F(PhysicsAcrossScenes, ASceneMovesTheSameAfterAnotherAsInAFreshWorld) {
    const std::vector<Vec2> fresh = PlayPile();
    E().LoadScene("Other");
    Steps(10);
    const std::vector<Vec2> again = PlayPile();
    ASSERT_EQ(again.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(again[i].x, fresh[i].x) << "ball" << i;
        EXPECT_EQ(again[i].y, fresh[i].y) << "ball" << i;
    }
}

}  // namespace
