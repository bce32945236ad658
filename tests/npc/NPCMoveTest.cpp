// The mover: the point it heads for, path switches and stuck detection.
#include "npc/NPCMove.h"

#include <gtest/gtest.h>

#include "FakeTargets.h"
#include "npc/NPC.h"
#include "npc/NPCData.h"
#include "npc/Species.h"

namespace rv::test {
namespace {

using platform::Vec2;
using platform::Vec3;
using Behaviour = NPC::Behaviour;

// Drives the mover by hand, without scene or physics: a test passes in a position, a target and a
// behaviour, and checks the point returned and the flags set on the creature's data. The target
// here adds a chosen position to the fixed answers, because chasing and fleeing depend on where it
// stands.
class PlacedTarget : public FakeCreature {
public:
    explicit PlacedTarget(Vec3 p) : FakeCreature(TargetFacts{}), position(p) {}
    Vec3 GetPosition() const override { return position; }
    Vec3 position;
};

TEST(NPCMove, HeadsForTheTargetOrItsMirrorOrThePath) {
    NPC ant(*Species::Find("AntNPC"));
    NPCMove& move = ant.Move();
    move.SetNewPath({{0, 0}, {5, 0}}, 0);
    const PlacedTarget east(Vec3(4, -2, 0));
    // A passive creature flees to the target's mirror image about itself: 2 * 1 - 4 = -2 in x,
    // with y unchanged as both are at -2.
    EXPECT_EQ(*move.GetNextPath(Vec3(1, -2, 0), &east, Behaviour::Passive), Vec2(-2, -2));
    EXPECT_TRUE(ant.GetNPCData().isEscaping);
    EXPECT_EQ(*move.GetNextPath(Vec3(1, -2, 0), &east, Behaviour::Agressive), Vec2(4, -2));
    EXPECT_TRUE(ant.GetNPCData().isAttacking);
    EXPECT_FALSE(ant.GetNPCData().isEscaping);
    // Neutral ignores the target, although it is still passed in, and goes back to the path.
    EXPECT_EQ(*move.GetNextPath(Vec3(1, -2, 0), &east, Behaviour::Neutral), Vec2(5, 0));
    EXPECT_FALSE(ant.GetNPCData().isAttacking);
}

TEST(NPCMove, PathEndsCyclesAndTakesUpThePendingPath) {
    NPC ant(*Species::Find("AntNPC"));
    NPCMove& move = ant.Move();
    const std::vector<Vec2> abc{{0, 0}, {3, 0}, {6, 0}};
    move.SetNewPath(abc, 0);
    // At 3.2 the creature is near enough to (3, 0) for the index to move on to 1, but the call
    // still returns that point.
    EXPECT_EQ(*move.GetNextPath(Vec3(3.2f, 0, 0), nullptr, Behaviour::Neutral), Vec2(3, 0));
    EXPECT_EQ(move.CurrentIndex(), 1);
    EXPECT_EQ(*move.GetNextPath(Vec3(5.6f, 0, 0), nullptr, Behaviour::Neutral), Vec2(6, 0));
    EXPECT_FALSE(move.GetNextPath(Vec3(6, 0, 0), nullptr, Behaviour::Neutral).has_value());

    move.isCyclic = true;
    // The loop wraps to the first point as the one reached and heads for the one after it, so (3,
    // 0) is returned and not (0, 0).
    EXPECT_EQ(*move.GetNextPath(Vec3(6, 0, 0), nullptr, Behaviour::Neutral), Vec2(3, 0));

    move.isCyclic = false;
    move.SetNewPath(abc, 2);
    // Index 1 counts as reached, so the pending path is entered on the way to its third point, (7,
    // 7).
    move.SetNextPath({{9, 9}, {8, 8}, {7, 7}}, 1);
    EXPECT_EQ(*move.GetNextPath(Vec3(6, 0, 0), nullptr, Behaviour::Neutral), Vec2(7, 7));
    EXPECT_TRUE(move.NextPath().empty());

    // A loop of a single point has nowhere to go.
    move.SetNewPath({{4, 4}}, 0);
    move.isCyclic = true;
    EXPECT_FALSE(move.GetNextPath(Vec3(4, 4, 0), nullptr, Behaviour::Neutral).has_value());
}

// 1.2 units in the first second sets the reference; a later second under 0.4 is stuck.
TEST(NPCMove, StuckWhenProgressDropsBelowAThird) {
    NPC ant(*Species::Find("AntNPC"));
    NPCMove& move = ant.Move();
    move.SetNewPath({{0, 0}, {100, 0}}, 0);
    const float dt = 0.02f;
    auto window = [&](float covered) {
        const int steps = 51;  // the window closes once it exceeds one second
        // Both ends are included: 51 steps of 0.02 s make 1.02 s, just enough to close the window.
        for (int i = 0; i <= steps; ++i)
            move.GetNewPosition(Vec3(covered * i / steps, 0, 0), nullptr, Behaviour::Neutral, dt);
    };
    window(1.2f);
    EXPECT_FALSE(ant.GetNPCData().isStucked);
    // A third of 1.2 is 0.4, so 0.41 still passes. It must not become the new reference either, or
    // 0.39 would pass as well.
    window(0.41f);
    EXPECT_FALSE(ant.GetNPCData().isStucked);
    window(0.39f);
    EXPECT_TRUE(ant.GetNPCData().isStucked);
}

}  // namespace
}  // namespace rv::test
