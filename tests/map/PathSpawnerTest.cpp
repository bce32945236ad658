// The path spawner: which path gets the next creature, the spacing on busy paths, the
// player's distance, start points between path points; and the collider lattice points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/PathSpawner.h"
#include "map/RandomPointInCollider.h"
#include "map/SpawnerScene.h"
#include "npc/NPCMove.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// A straight path along y = -row, from x = 0 to x = length, a point every unit.
NPCPath Straight(float row, int length) {
    NPCPath path;
    for (int x = 0; x <= length; ++x)
        path.points.push_back({static_cast<float>(x), -row});
    path.level = 1;
    return path;
}

class PathSpawnerTest : public SpawnerScene {
protected:
    // A beetle whose last waypoint is point `index` of `path`, standing `ahead` units further on.
    NPC* On(const NPCPath& path, int index, float ahead) {
        NPC& npc = Live(*beetle, path.points, index);
        npc.Owner().SetPosition(path.points[static_cast<size_t>(index)] + Vec2(ahead, 0.0f));
        return &npc;
    }
};

TEST_F(PathSpawnerTest, CumulativeLengthsPerPath) {
    NPCPath bent;
    bent.points = {{0, 0}, {3, 0}, {3, -4}};
    PathSpawner spawner({beetle, 2}, {bent, NPCPath::Zero});
    ASSERT_EQ(spawner.PathDistance().size(), 2u);
    EXPECT_EQ(spawner.PathDistance()[0], (std::vector<float>{0.0f, 3.0f, 7.0f}));
    EXPECT_TRUE(spawner.PathDistance()[1].empty());
}

TEST_F(PathSpawnerTest, AnEmptyPathComesFirstInListOrder) {
    const NPCPath a = Straight(0, 8), b = Straight(2, 8), c = Straight(4, 8);
    PathSpawner spawner({beetle, 9}, {a, b, c});
    EXPECT_EQ(spawner.FindPathToSpawn({}), a);
    EXPECT_EQ(PathSpawner({beetle, 9}, {}).FindPathToSpawn({}), NPCPath::Zero);

    // b is empty; a has plenty of room, which does not matter.
    EXPECT_EQ(spawner.FindPathToSpawn({On(a, 0, 0.0f), On(c, 7, 0.5f)}), b);
}

TEST_F(PathSpawnerTest, BusyPathsWaitForTheirRearmostCreatureToMoveAGap) {
    const NPCPath a = Straight(0, 8), b = Straight(2, 8);
    struct Case {
        const char* name;
        int max;
        // The rearmost creature on each path: last waypoint index, distance beyond it.
        int indexA;
        float aheadA;
        int indexB;
        float aheadB;
        const NPCPath* expected;
    };
    const Case cases[] = {
        // 6 on 2 paths: 3 per path, the gap is a quarter of the 8-unit path.
        {"6 on 2: neither has moved 2 units", 6, 1, 0.9f, 2, 0.0f, nullptr},
        {"6 on 2: b's rearmost is past 2 units", 6, 1, 0.9f, 2, 0.1f, &b},
        {"6 on 2: both past, a further", 6, 5, 0.0f, 3, 0.5f, &a},
        {"6 on 2: equal progress keeps the first", 6, 3, 0.0f, 3, 0.0f, &a},
        // 3 on 2 paths: 1 per path, the gap is one unit.
        {"3 on 2: exactly one unit is not enough", 3, 1, 0.0f, 0, 1.0f, nullptr},
        {"3 on 2: just past one unit", 3, 1, 0.0f, 1, 0.05f, &b},
        {"a creature on its start point blocks", 3, 0, 0.0f, 0, 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathSpawner spawner({beetle, c.max}, {a, b});
        // A creature further along on a does not count: only the rearmost does.
        std::vector<NPC*> live{On(a, 7, 0.0f), On(a, c.indexA, c.aheadA), On(b, c.indexB, c.aheadB)};
        EXPECT_EQ(spawner.FindPathToSpawn(live), c.expected ? *c.expected : NPCPath::Zero);
        for (NPC* npc : live)
            E().Destroy(npc->Owner());
        Frames(1);
    }
}

TEST_F(PathSpawnerTest, StartPointBetweenPathPointsKeepsItsPlaceAndHeadsOnFromTheNearest) {
    NPCPath path = Straight(1, 6);
    path.isCyclic = true;
    path.startPoint = Vec2(3.6f, -1.2f);
    PathSpawner spawner({beetle, 1}, {path});
    Vec2 start;
    int index = -1;
    spawner.FindStartPoint(path, start, index);
    EXPECT_EQ(start, Vec2(3.6f, -1.2f));
    EXPECT_EQ(index, 4);
    spawner.FindStartPoint(Straight(1, 6), start, index);
    EXPECT_EQ(start, Vec2(0.0f, -1.0f));
    EXPECT_EQ(index, 0);
    // Halfway between two points: the first of them.
    path.startPoint = Vec2(2.5f, -1.0f);
    spawner.FindStartPoint(path, start, index);
    EXPECT_EQ(index, 2);

    path.startPoint = Vec2(3.6f, -1.2f);
    PathSpawner placing({beetle, 1}, {path});
    placing.Update(1.01f);
    auto live = placing.FindActiveNPCsByProto();
    ASSERT_EQ(live.size(), 1u);
    NPC& npc = *live[0];
    EXPECT_FLOAT_EQ(npc.Owner().Position().x, 3.6f);
    EXPECT_FLOAT_EQ(npc.Owner().Position().y, -1.2f);
    EXPECT_EQ(npc.Move().CurrentIndex(), 4);
    EXPECT_EQ(npc.Move().CurrentPath(), path.points);
    EXPECT_TRUE(npc.Move().isCyclic);
    EXPECT_EQ(npc.Owner().Name().size(), std::string("SmallBeetle").size() + 4);
}

TEST_F(PathSpawnerTest, NothingSpawnsWithinNinePointSixOfThePlayer) {
    const NPCPath path = Straight(0, 4);
    GameObject& player = S().CreateObject("Player");
    struct Case {
        float distance;
        size_t spawned;
    };
    for (const Case c : {Case{9.5f, 0}, Case{9.6f, 1}, Case{12.0f, 1}}) {
        SCOPED_TRACE(c.distance);
        player.SetPosition(Vec2(0.0f, c.distance));
        PathSpawner spawner({beetle, 1}, {path});
        spawner.player = &player;
        spawner.Update(1.01f);
        EXPECT_EQ(spawner.FindActiveNPCsByProto().size(), c.spawned);
        EXPECT_EQ(spawner.Timer(), 0.0f);
        for (NPC* npc : spawner.FindActiveNPCsByProto())
            E().Destroy(npc->Owner());
        Frames(1);
    }
}

TEST_F(PathSpawnerTest, OneAttemptASecondUpToTheAllowedNumber) {
    const NPCPath a = Straight(0, 8), b = Straight(2, 8);
    PathSpawner spawner({beetle, 2}, {a, b});
    spawner.Update(0.5f);
    spawner.Update(0.5f);
    EXPECT_EQ(spawner.FindActiveNPCsByProto().size(), 0u);
    spawner.Update(0.01f);
    EXPECT_EQ(spawner.FindActiveNPCsByProto().size(), 1u);
    spawner.Update(1.01f);
    spawner.Update(1.01f);
    spawner.Update(1.01f);
    auto live = spawner.FindActiveNPCsByProto();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->Move().CurrentPath(), a.points);
    EXPECT_EQ(live[1]->Move().CurrentPath(), b.points);

    spawner.isEnabled = false;
    live[0]->SetEnabled(false);
    spawner.Update(5.0f);
    EXPECT_EQ(spawner.FindActiveNPCsByProto().size(), 1u);
    EXPECT_EQ(spawner.Timer(), 0.0f);
}

// An empty path never waits for spacing, so only the cap keeps it empty.
TEST_F(PathSpawnerTest, TheCapHoldsWhileAPathIsStillEmpty) {
    PathSpawner spawner({beetle, 1}, {Straight(0, 8), Straight(2, 8)});
    for (int i = 0; i < 3; ++i)
        spawner.Update(1.01f);
    EXPECT_EQ(spawner.FindActiveNPCsByProto().size(), 1u);
}

TEST_F(PathSpawnerTest, LatticePointsKeepEveryFourthInside) {
    struct Case {
        const char* name;
        Vec2 centre;
        Vec2 size;
    };
    const Case boxes[] = {
        {"map box", {3.0f, -3.0f}, {2.0f, 1.0f}},
        {"box across both axes", {0.0f, 0.0f}, {4.0f, 2.0f}},
    };
    for (const Case& c : boxes) {
        SCOPED_TRACE(c.name);
        GameObject& o = S().CreateObject(c.name);
        o.SetPosition(c.centre);
        auto& box = o.AddComponent<platform::BoxCollider>(c.size);
        Frames(1);
        RandomPointInCollider points(box);
        const Vec2 min = c.centre - c.size * 0.5f;
        const Vec2 step = c.size / 10.0f;
        EXPECT_NEAR(points.minBound.x, min.x, 1e-3f);
        ASSERT_EQ(points.squarePoints.size(), 25u);
        // The 4th lattice point: column 0, row 3; the 8th: column 0, row 7.
        EXPECT_NEAR(points.squarePoints[0].x, min.x + step.x * 0.5f, 1e-3f);
        EXPECT_NEAR(points.squarePoints[0].y, min.y + step.y * 3.5f, 1e-3f);
        EXPECT_NEAR(points.squarePoints[1].y, min.y + step.y * 7.5f, 1e-3f);
        EXPECT_NEAR(points.squarePoints[2].x, min.x + step.x * 1.5f, 1e-3f);
        EXPECT_NEAR(points.squarePoints[2].y, min.y + step.y * 1.5f, 1e-3f);
    }

    GameObject& round = S().CreateObject("Round");
    round.SetPosition(Vec2(5.0f, -5.0f));
    auto& circle = round.AddComponent<platform::CircleCollider>(2.0f);
    Frames(1);
    RandomPointInCollider points(circle);
    EXPECT_GT(points.squarePoints.size(), 15u);
    EXPECT_LT(points.squarePoints.size(), 25u);
    for (Vec2 p : points.squarePoints)
        EXPECT_TRUE(circle.OverlapPoint(p));
}

}  // namespace
}  // namespace rv::test
