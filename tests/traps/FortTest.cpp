// The fort: its volleys along the aiming line, its destruction by a player at the maximum score
// only, Survive mode's hardening, and the line's rotation.
#include <gtest/gtest.h>

#include "npc/CreatureScene.h"
#include "npc/NPCMove.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "traps/FortAttackLine.h"
#include "traps/FortNPC.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

class FortTest : public CreatureScene {
protected:
    // A fort at (10, -10) whose volleys rest `pause` seconds between aims.
    FortNPC& Fort(float pause) {
        GameObject& volley = S().CreateObject("Volley");
        volley.AddComponent<platform::SpriteRenderer>();
        volley.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Kinematic);
        volley.AddComponent<platform::CircleCollider>(0.2f).SetTrigger(true);
        volley.SetTemplate(true);
        GameObject& line = S().CreateObject("Line");
        line.AddComponent<platform::SpriteRenderer>();
        line.AddComponent<FortAttackLine>().protoArrows = volley;
        line.SetTemplate(true);

        GameObject& o = levelObject->CreateChild("Fort");
        o.SetPosition(Vec2(10.0f, -10.0f));
        o.AddComponent<platform::CircleCollider>(1.0f).SetTrigger(true);
        GameObject& dome = o.CreateChild("Dome");
        auto& fort = o.AddComponent<FortNPC>();
        fort.attackLine = line;
        fort.dome = dome;
        fort.TimeAttackMin = fort.TimeAttackMax = pause;
        return fort;
    }
    ScenePlayer& BodyPlayer(Vec2 at) {
        ScenePlayer& p = Player(at, 3);
        p.Owner().AddComponent<platform::Rigidbody>();
        return p;
    }
    size_t Lines() { return S().FindObjectsOfType<FortAttackLine>().size(); }
};

TEST_F(FortTest, WaitsForItsFightThenFiresAVolleyAfterEachAim) {
    ScenePlayer& player = BodyPlayer({10.0f, -5.0f});
    FortNPC& fort = Fort(3.0f);
    Frames(1);
    EXPECT_FALSE(fort.Owner().ActiveSelf()) << "a level script starts its fight";
    Seconds(3.0f);
    EXPECT_EQ(Lines(), 0u);

    fort.Owner().SetActive(true);
    Frames(1);
    EXPECT_EQ(Lines(), 1u);
    Seconds(1.9f);
    EXPECT_EQ(player.hits, 0) << "still aiming";
    // 2 s of aim, then 5 units at 10 units per second.
    Seconds(0.7f);
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(player.damageTaken, FortAttackLine::VOLLEY_DAMAGE);
    EXPECT_EQ(player.lastSource, &fort);
    EXPECT_EQ(Lines(), 0u) << "a volley that hits takes its line with it";
    // The next aim begins 5 s after the first, at where the player stands then.
    Seconds(2.0f);
    player.Owner().SetPosition(Vec2(4.0f, -10.0f));
    Seconds(0.5f);
    EXPECT_EQ(Lines(), 1u);
    Seconds(2.7f);
    EXPECT_EQ(player.hits, 2);
    EXPECT_FALSE(fort.IsDestroyed());
}

TEST_F(FortTest, OnlyAPlayerAtTheMaximumScoreDestroysItAndItsLoopThenStops) {
    ScenePlayer& player = BodyPlayer({30.0f, -30.0f});
    FortNPC& fort = Fort(1.0f);
    auto* dome = fort.dome.Get();
    Frames(1);
    fort.Owner().SetActive(true);
    Frames(1);

    player.Owner().SetPosition(Vec2(10.0f, -10.0f));
    Seconds(0.5f);
    EXPECT_TRUE(dome->ActiveSelf());
    EXPECT_FALSE(fort.IsDestroyed());

    player.maxScore = true;
    player.Owner().SetPosition(Vec2(30.0f, -30.0f));
    Seconds(0.2f);
    player.Owner().SetPosition(Vec2(10.0f, -10.0f));
    Frames(2);
    EXPECT_FALSE(dome->ActiveSelf());
    EXPECT_FALSE(fort.IsDestroyed()) << "it falls for a second";
    Seconds(1.0f);
    EXPECT_TRUE(fort.IsDestroyed());
    // The current wait runs out, then no more aims.
    player.Owner().SetPosition(Vec2(30.0f, -30.0f));
    Seconds(3.5f);
    EXPECT_EQ(Lines(), 0u);
    Seconds(4.0f);
    EXPECT_EQ(Lines(), 0u);

    fort.Recover();
    EXPECT_TRUE(dome->ActiveSelf());
    EXPECT_FALSE(fort.IsDestroyed());
}

TEST_F(FortTest, InSurviveItAimsFasterAndRestsLessEveryTwentySeconds) {
    level->mode = PlayMode::Survive;
    BodyPlayer({30.0f, -30.0f});
    FortNPC& fort = Fort(15.0f);
    Frames(1);
    fort.Owner().SetActive(true);
    Seconds(41.0f);
    EXPECT_EQ(fort.reduceTimeBeforeAttack, 2);
    EXPECT_EQ(fort.aimPercent, 10);
    EXPECT_FLOAT_EQ(fort.AimTime(), 1.8f);
    fort.aimPercent = 90;
    EXPECT_NEAR(fort.AimTime(), 0.2f, 1e-6f);
}

// A creature that watches the fort sees it as a target of level 6: a small ant flees it.
TEST_F(FortTest, CreaturesCanWatchTheFort) {
    FortNPC& fort = Fort(15.0f);
    Frames(1);
    fort.Owner().SetActive(true);
    NPC& ant = Creature("AntNPC", "Ant", 2, {{12.0f, -10.0f}, {12.0f, -10.05f}});
    ant.Move().isCyclic = true;
    ant.targetsToFollow = {&fort.Owner()};
    Seconds(0.5f);
    ASSERT_EQ(ant.TargetsInViewRange().size(), 1u);
    EXPECT_EQ(ant.TargetsInViewRange().front().Get(), &fort);
    EXPECT_TRUE(ant.GetNPCData().isEscaping);
    EXPECT_GT(At(ant).x, 12.2f);
}

TEST_F(FortTest, OutsideALevelItIsRefused) {
    platform::Log::Instance().Clear();
    S().CreateObject("Stray").AddComponent<FortNPC>();
    Frames(1);
    EXPECT_TRUE(platform::Log::Instance().Contains("The NPC must be a children of a Level object"));
}

// The line's local y axis runs along it; straight up or down it is not turned at all.
TEST(FortAttackLineTest, TheLineIsTurnedAlongItsEnds) {
    struct Case {
        Vec3 start, end;
        float rotation;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 5, 0}, 0.0f},   {{0, 5, 0}, {0, 0, 0}, 0.0f},   {{1, 0, 0}, {0, 0, 0}, -90.0f},
        {{0, 0, 0}, {1, 0, 0}, -90.0f}, {{1, 1, 0}, {0, 0, 0}, -45.0f}, {{-1, 1, 0}, {0, 0, 0}, -135.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.start.x << "," << c.start.y << " -> " << c.end.x << "," << c.end.y);
        EXPECT_NEAR(FortAttackLine::LineRotation(c.start, c.end), c.rotation, 1e-3f);
    }
    EXPECT_FLOAT_EQ(FortAttackLine::AngleBetweenVector2({0, 0}, {1, 0}), 0.0f);
}

}  // namespace
}  // namespace rv::test
