// Contact events: both objects hear enter, stay and exit, for solid and trigger pairs.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/Log.h"
#include "platform/physics/PolygonCollider.h"

using namespace rv;
using namespace rv::platform;
using rv::test::ContactJournal;
using rv::test::Pusher;
using Lines = std::vector<std::string>;

namespace {

// Checks which contact callbacks each side of a pair receives and when, by comparing the lines in
// the objects' journals. A scene is stepped until its objects touch, often something about it is
// then changed, and Changes gives the enters and exits without the stays. The pushed ball moves
// 0.1 units per step, so it touches the wall at x = 1.0 after 10 steps; the step counts are to be
// read against that.
class PhysicsEvents : public test::PhysicsTest {
protected:
    // A ball left of a 1 x 4 wall whose left face is at x = 1.5, pushed right at 5 units/s.
    GameObject& PushedBall(Vec2 target = {10.0f, 0.0f}) {
        GameObject& ball = Ball("ball", {0.0f, 0.0f});
        ball.AddComponent<Pusher>().target = target;
        return ball;
    }
};

TEST_F(PhysicsEvents, SolidAndTriggerPairsReachBothObjects) {
    struct Case {
        const char* name;
        bool wallTrigger, ballTrigger;
        Lines ball, wall;
        float ballX;  // where the ball ends after 40 steps
    };
    // A solid pair stops the ball at 1.5 - 0.5 = 1.0 and stays in contact, so no exit comes. If
    // either side is a trigger the ball passes, leaves the wall at 2.5 + 0.5 = 3.0 after 30 steps
    // and is at 4.0 after 40.
    const Case cases[] = {
        {"solid", false, false, {"collision enter wall"}, {"collision enter ball"}, 1.0f},
        {"trigger wall",
         true,
         false,
         {"trigger enter wall", "trigger exit wall"},
         {"trigger enter ball", "trigger exit ball"},
         4.0f},
        {"trigger ball",
         false,
         true,
         {"trigger enter wall", "trigger exit wall"},
         {"trigger enter ball", "trigger exit ball"},
         4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& ball = PushedBall();
        ball.GetComponent<Collider>()->SetTrigger(c.ballTrigger);
        GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f}, c.wallTrigger);
        Steps(40);
        EXPECT_EQ(J(ball).Changes(), c.ball);
        EXPECT_EQ(J(wall).Changes(), c.wall);
        EXPECT_NEAR(ball.Position().x, c.ballX, 0.05f);
        E().Destroy(ball);
        E().Destroy(wall);
        Steps(1);
    }
}

TEST_F(PhysicsEvents, CollisionNamesTheOtherSideAndPointsAwayFromIt) {
    GameObject& ball = PushedBall();
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    Steps(15);
    // The journal stores lastCollision only on enter, so this is still the first touch although
    // the ball has pressed on the wall since.
    const Collision& seenByBall = J(ball).lastCollision;
    EXPECT_EQ(seenByBall.collider, wall.GetComponent<Collider>());
    EXPECT_EQ(seenByBall.ownCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr) << "the wall has no body";
    ASSERT_FALSE(seenByBall.contacts.empty());
    // The normal points from the other side towards the object that hears it: left for the ball,
    // right for the wall.
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(seenByBall.contacts[0].point.x, 1.5f, 0.05f);
    const Collision& seenByWall = J(wall).lastCollision;
    EXPECT_EQ(seenByWall.rigidbody, ball.GetComponent<Rigidbody>());
    ASSERT_FALSE(seenByWall.contacts.empty());
    EXPECT_NEAR(seenByWall.contacts[0].normal.x, 1.0f, 1e-4f);
}

TEST_F(PhysicsEvents, StaysComeOncePerFixedStepWhileTouching) {
    // An L-shaped trigger meets the ball with two of its convex pieces: still one pair.
    GameObject& ball = Ball("ball", {1.0f, 1.0f});
    GameObject& area = S().CreateObject("area");
    auto& l =
        area.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    l.SetTrigger(true);
    area.AddComponent<ContactJournal>();
    // The ball's centre sits on the inner corner (1, 1), where any convex split has to cut, so it
    // overlaps at least two pieces. With a single piece the test would prove nothing about merging
    // them.
    ASSERT_GE(l.Pieces().size(), 2u);

    Steps(1);
    EXPECT_EQ(J(ball).lines, (Lines{"trigger enter area"}));
    // The first step gave the enter without a stay, so nine more steps give nine stays, not ten.
    Steps(9);
    EXPECT_EQ(J(ball).Count("trigger stay area"), 9u);
    E().Step(2 * Time::FIXED_STEP);  // two fixed steps in one frame
    EXPECT_EQ(J(ball).Count("trigger stay area"), 11u);
    E().GetTime().SetTimeScale(0.0f);
    Steps(5);
    EXPECT_EQ(J(ball).Count("trigger stay area"), 11u) << "no fixed steps while paused";
    E().GetTime().SetTimeScale(1.0f);
    // A frame of 1/60 s is shorter than a fixed step of 0.02 s, so some frames run none; the count
    // goes from 11 to 11 + 25 = 36.
    Frames(30);  // 0.5 s at 60 frames per second: 25 fixed steps
    EXPECT_EQ(J(ball).Count("trigger stay area"), 36u);
    EXPECT_EQ(J(area).Count("trigger stay ball"), 36u);
    EXPECT_EQ(J(ball).Count("trigger enter area"), 1u);
}

TEST_F(PhysicsEvents, ContactsEndWithExitsWhenASideLeavesTheWorld) {
    struct Case {
        const char* name;
        void (*act)(Engine&, GameObject& ball, GameObject& wall);
    };
    const Case cases[] = {
        {"collider disabled",
         [](Engine&, GameObject&, GameObject& w) { w.GetComponent<Collider>()->SetEnabled(false); }},
        {"object deactivated", [](Engine&, GameObject&, GameObject& w) { w.SetActive(false); }},
        {"object destroyed", [](Engine& e, GameObject&, GameObject& w) { e.Destroy(w); }},
        {"collider destroyed",
         [](Engine& e, GameObject&, GameObject& w) { e.Destroy(*w.GetComponent<Collider>()); }},
        {"body disabled",
         [](Engine&, GameObject& b, GameObject&) { b.GetComponent<Rigidbody>()->SetEnabled(false); }},
    };
    for (bool trigger : {false, true}) {
        const std::string kind = trigger ? "trigger" : "collision";
        for (const Case& c : cases) {
            SCOPED_TRACE(kind + ", " + c.name);
            // Solid: the ball presses on the wall; trigger: it rests inside it.
            GameObject& ball = trigger ? Ball("ball", {2.0f, 0.0f}) : PushedBall();
            GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f}, trigger);
            Steps(20);
            ASSERT_EQ(J(ball).Changes(), (Lines{kind + " enter wall"}));
            Lines wallHeard = J(wall).lines;  // the wall may be gone after the frame
            // From here the wall's journal writes to both lists. The copy is made first so that
            // wallHeard holds the enter as well as what follows, and it has to live until the wall
            // is gone.
            J(wall).mirror = &wallHeard;
            // In the case that destroys the wall the reference is no longer usable after the step;
            // the handle then gives null and the clean-up skips it.
            Handle<GameObject> wallHandle(wall);
            c.act(E(), ball, wall);
            Steps(1);
            EXPECT_EQ(J(ball).Changes(), (Lines{kind + " enter wall", kind + " exit wall"}));
            EXPECT_EQ(ContactJournal::ChangesIn(wallHeard),
                      (Lines{kind + " enter ball", kind + " exit ball"}));
            const size_t heard = J(ball).lines.size();
            Steps(5);
            EXPECT_EQ(J(ball).lines.size(), heard) << "nothing after the exit";
            E().Destroy(ball);
            if (GameObject* w = wallHandle.Get())
                E().Destroy(*w);
            Steps(1);
        }
    }
}

TEST_F(PhysicsEvents, ReenabledColliderEntersAgainOnTheNextStep) {
    GameObject& ball = Ball("ball", {2.0f, 0.0f});
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f}, true);
    Steps(3);
    wall.GetComponent<Collider>()->SetEnabled(false);
    wall.GetComponent<Collider>()->SetEnabled(true);
    // No step has run since the switches, so the exit comes from within SetEnabled(false). The new
    // enter needs the next step.
    EXPECT_EQ(J(ball).Changes(), (Lines{"trigger enter wall", "trigger exit wall"}));
    Steps(1);
    EXPECT_EQ(J(ball).Changes(), (Lines{"trigger enter wall", "trigger exit wall", "trigger enter wall"}));
}

TEST_F(PhysicsEvents, TriggerSwitchEndsTheOldKindAndStartsTheNew) {
    GameObject& ball = PushedBall();
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    Steps(20);
    wall.GetComponent<Collider>()->SetTrigger(true);
    // The exits are there before the next step, and as collisions: the pair ends under the kind it
    // began with.
    EXPECT_EQ(J(ball).Changes(), (Lines{"collision enter wall", "collision exit wall"}));
    EXPECT_EQ(J(wall).Changes(), (Lines{"collision enter ball", "collision exit ball"}));
    Steps(1);
    EXPECT_EQ(J(ball).Changes().back(), "trigger enter wall");
    Steps(3);  // the ball moves into the wall
    // By now the ball overlaps the wall, so turning it solid ends the trigger pair and the next
    // step starts a collision from inside.
    wall.GetComponent<Collider>()->SetTrigger(false);
    Steps(1);
    EXPECT_EQ(J(ball).Changes(), (Lines{"collision enter wall", "collision exit wall", "trigger enter wall",
                                        "trigger exit wall", "collision enter wall"}));
}

TEST_F(PhysicsEvents, ExitCausedByAHandlerComesAfterThatHandler) {
    // Like a hopper landing on an obstacle: on entering it, its collider turns solid.
    struct SolidOnEnter : ComponentOf<SolidOnEnter> {
        void OnTriggerEnter(Collider&) override {
            // Ends the trigger pair while its enter is still being delivered. The exit has to wait
            // until this handler returns, so the line below lands in the journal before it.
            Owner().GetComponent<Collider>()->SetTrigger(false);
            Owner().GetComponent<ContactJournal>()->lines.push_back("handler done");
        }
    };
    GameObject& ball = PushedBall();
    ball.GetComponent<Collider>()->SetTrigger(true);
    ball.AddComponent<SolidOnEnter>();
    Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    Steps(15);
    EXPECT_EQ(J(ball).Changes(),
              (Lines{"trigger enter wall", "handler done", "trigger exit wall", "collision enter wall"}));
}

TEST_F(PhysicsEvents, ColliderOnAChildReachesTheChildAndTheBodysObject) {
    GameObject& body = S().CreateObject("body");
    body.AddComponent<Rigidbody>();
    body.AddComponent<ContactJournal>();
    GameObject& part = body.CreateChild("part");
    part.SetLocalPosition({0.0f, 0.0f, 0.0f});
    part.AddComponent<CircleCollider>(0.5f);
    part.AddComponent<ContactJournal>();
    Wall("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    // One contact, two listeners: the collider is on the child but belongs to the parent's body,
    // so each object hears the enter exactly once.
    Steps(1);
    EXPECT_EQ(J(part).lines, (Lines{"trigger enter zone"}));
    EXPECT_EQ(J(body).lines, (Lines{"trigger enter zone"}));
}

TEST_F(PhysicsEvents, AFaultingHandlerStopsOnlyItsComponent) {
    struct Faulty : ComponentOf<Faulty> {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject& ball = Ball("ball", {0.0f, 0.0f});
    Faulty& f = ball.AddComponent<Faulty>();
    Wall("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    // The first step throws in the enter handler, which disables that component. The second gives
    // the journal on the same object its stay, so the object's other component still hears events.
    Steps(2);
    EXPECT_FALSE(f.Enabled());
    EXPECT_TRUE(Log::Instance().Contains("OnTriggerEnter of 'ball': boom"));
    EXPECT_EQ(J(ball).Changes(), (Lines{"trigger enter zone"}));
    EXPECT_EQ(J(ball).Count("trigger stay zone"), 1u);
}

TEST_F(PhysicsEvents, TwoStaticCollidersNeverMeet) {
    GameObject& a = Wall("a", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject& b = Wall("b", {0.5f, 0.0f}, {2.0f, 2.0f});
    // All three overlap from the start, so the empty journals come from the pairing rules and not
    // from distance; that one wall is a trigger makes no difference.
    GameObject& k = Ball("kinematic", {0.0f, 0.0f}, 0.5f, Rigidbody::BodyType::Kinematic);
    Steps(3);
    EXPECT_TRUE(J(a).lines.empty());
    EXPECT_TRUE(J(b).lines.empty());
    EXPECT_TRUE(J(k).lines.empty()) << "kinematic against static is never reported";
}

}  // namespace
