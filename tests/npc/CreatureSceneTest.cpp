// Creatures moving in small scenes: look-around, stuck handling and path requests, map
// borders, contacts, freezing, removal and markers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CreatureScene.h"
#include "fx/DestroyOnExit.h"
#include "npc/NPCMove.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "player/PlayerSpeedEffect.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vec2;
using Behaviour = NPC::Behaviour;

// A rock that stays when it walks off the map.
const Species STAYING_ROCK =
    Species::Resolve({.name = "StayingRock", .base = "Rock1NPC", .switches = {.destroyWhenOutOfMap = false}});
// An ant that, when stuck, takes a detour back to where it left its path.
const Species DETOUR_ANT =
    Species::Resolve({.name = "DetourAnt", .base = "AntNPC", .switches = {.returnToLastPosition = true}});
// An ant of a kind of its own, to tell watched kinds from others.
const Species OTHER_ANT = Species::Resolve({.name = "OtherAnt", .base = "AntNPC"});

// Ants walk at 0.8 units per second; this one runs east into a wall whose face is at x = 5.5.
const std::vector<Vec2> INTO_THE_WALL{{2.0f, -5.0f}, {12.0f, -5.0f}};

// Runs real creatures in small built scenes, advances them by frames and then checks where they
// stand, what they asked of the level and whether they still exist. The level only records path
// requests, so a test plays the path finder by calling a stored callback itself, with points or
// with an empty list. Creatures may be removed while frames run, so a handle is taken first
// wherever the object's survival is checked. Log checks clear the log beforehand, since it is
// shared by the whole process. Loops over cases clear away their survivors or restart the engine,
// so that one case cannot disturb the next.
class CreatureSceneTest : public CreatureScene {
protected:
    // The box covers x 5.5 to 6.5 and y -7 to -3, so a creature of radius 0.3 walking along y = -5
    // stops with its centre near x = 5.2.
    void WallAcrossThePath() { Wall({6.0f, -5.0f}, {1.0f, 4.0f}); }
};

TEST_F(CreatureSceneTest, LookAroundSeesThePlayerFirstThenWatchedKindsByDistanceInsideTheMap) {
    ScenePlayer& player = Player({9.0f, -10.0f}, 1);
    NPC& watcher = Creature("AntNPC", "Watcher", 2, {{10.0f, -10.0f}, {10.0f, -18.0f}});
    // Far is created before Near, so creation order alone would give the wrong result below.
    NPC& far = Creature("AntNPC", "Far", 1, {{12.0f, -10.0f}, {12.0f, -18.0f}});
    NPC& near = Creature("AntNPC", "Near", 1, {{11.0f, -10.0f}, {11.0f, -18.0f}});
    // Only one unit away, as close as Near, so its absence from the list comes from its kind and
    // not from its distance.
    Creature(OTHER_ANT, "Unwatched", 1, {{10.0f, -11.0f}, {10.0f, -18.0f}});
    // Far stands for its whole kind here: Near is never listed, yet it is expected in view because
    // it is the same species.
    watcher.targetsToFollow = {&player.Owner(), &far.Owner()};
    Frames(1);

    watcher.UpdateTargetsInViewRange();
    const auto& seen = watcher.TargetsInViewRange();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].Is(&player));
    EXPECT_TRUE(seen[1].Is(&near));
    EXPECT_TRUE(seen[2].Is(&far));
    // Rule A: the player (level 1) is lower than the ant (level 2), so it is chased.
    EXPECT_EQ(watcher.TargetToFollow(), &player);

    // A target outside the map is not seen.
    player.Owner().SetPosition(Vec2(9.0f, 0.5f));
    // The watcher ends up 1.5 units from the player, closer than Far was when it was seen at 2
    // units. Range therefore cannot explain the missing player; only its y of 0.5, above the map's
    // upper edge, can.
    watcher.Owner().SetPosition(Vec2(9.0f, -1.0f));
    watcher.UpdateTargetsInViewRange();
    for (const auto& h : watcher.TargetsInViewRange())
        EXPECT_FALSE(h.Is(&player));
}

TEST_F(CreatureSceneTest, StuckCreatureAsksOnceAndWalksTheAnswerFromWhereItStands) {
    WallAcrossThePath();
    NPC& ant = Creature("AntNPC", "Ant", 2, INTO_THE_WALL);
    // The 3.2 units to the wall take 4 s at 0.8 units per second, so the ant has only just arrived
    // and no second without progress has passed yet.
    Seconds(4.0f);
    EXPECT_FALSE(ant.GetNPCData().isStucked);
    EXPECT_TRUE(level->requests.empty());
    Seconds(4.0f);
    EXPECT_TRUE(ant.GetNPCData().isStucked);
    ASSERT_EQ(level->requests.size(), 1u);
    // A plain ant asks without an end point; the species that returns to its last position names
    // one, as the detour tests show.
    EXPECT_FALSE(level->requests[0].endPoint.has_value());
    EXPECT_TRUE(ant.IsSearchingForNewPath());
    // No second request while the first is unanswered, and no kill either.
    Seconds(6.0f);
    EXPECT_EQ(level->requests.size(), 1u);
    EXPECT_FALSE(ant.GetNPCData().isDying);

    const Vec2 stuckAt = At(ant);
    // The answer lists its points from the goal back to the start. The ant reverses them and puts
    // its own position in front, so (5, -1), (5, -3) becomes stuck position, (5, -3), (5, -1).
    level->requests[0].callback({{5.0f, -1.0f}, {5.0f, -3.0f}});
    EXPECT_FALSE(ant.IsSearchingForNewPath());
    const auto& walk = ant.Move().CurrentPath();
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[0], stuckAt);
    EXPECT_EQ(walk[1], Vec2(5.0f, -3.0f));
    EXPECT_EQ(walk[2], Vec2(5.0f, -1.0f));
    Seconds(2.0f);
    // Two seconds cover about 1.6 units, which takes the ant from y = -5 to roughly -3.4 and clear
    // of the limit.
    EXPECT_GT(At(ant).y, -4.0f);
    EXPECT_FALSE(ant.GetNPCData().isStucked);

    // An answer for a creature that is gone is dropped.
    E().Destroy(ant.Owner());
    Frames(1);
    // The recorded callback outlives the ant, so the call itself is the check: it must return
    // without touching the destroyed creature.
    level->requests[0].callback({{1.0f, -1.0f}});
}

TEST_F(CreatureSceneTest, TheFrameUpdateSumsTheSpeedEffectsAndDropsThoseThatEnded) {
    NPC& ant = Creature("AntNPC", "Ant", 2, {{2.0f, -8.0f}, {18.0f, -8.0f}});
    // The arguments are duration in seconds, change of speed in percent and a name. Both effects
    // are in force at first: 50 - 20 = 30, which makes the speed 0.8 * 1.3 = 1.04.
    ant.ApplyEffect(std::make_unique<PlayerSpeedEffect>(0.5f, 50.0f, "fast"), "", false);
    ant.ApplyEffect(std::make_unique<PlayerSpeedEffect>(2.0f, -20.0f, "slow"), "", false);
    Frames(1);
    EXPECT_FLOAT_EQ(ant.GetNPCData().speedEffect, 30.0f);
    EXPECT_FLOAT_EQ(ant.GetNPCData().Speed(), 0.8f * 1.3f);
    // Just over 1 s has now passed, so the 0.5 s effect has ended and only the -20 is left in the
    // sum.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ant.GetNPCData().speedEffect, -20.0f);
    // Effects are matched by name: the probe has another duration and percentage than the one
    // applied, and would still be found if "fast" were in force.
    EXPECT_FALSE(ant.HasEffect(PlayerSpeedEffect(1.0f, 0.0f, "fast")));
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(ant.GetNPCData().speedEffect, 0.0f);
    EXPECT_FALSE(ant.HasEffect(PlayerSpeedEffect(1.0f, 0.0f, "slow")));
}

TEST_F(CreatureSceneTest, NoPathForAStuckCreatureKillsItOrLetsABossThrough) {
    struct Case {
        const char* name;
        bool boss;
    };
    for (const Case& c : {Case{"Ant", false}, Case{"Skunk", true}}) {
        SCOPED_TRACE(c.name);
        // A restart replaces the scene that the fixture's constructor filled, so the level must be
        // built again and both pointers set anew before anything uses them.
        RestartEngine();
        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<SceneLevel>();
        WallAcrossThePath();
        platform::Log::Instance().Clear();
        NPC& npc = c.boss ? static_cast<NPC&>(Creature("Skunk8_1NPC", c.name, 2, INTO_THE_WALL))
                          : static_cast<NPC&>(Creature("AntNPC", c.name, 2, INTO_THE_WALL));
        Seconds(8.0f);
        ASSERT_EQ(level->requests.size(), 1u);
        // An empty list is the answer for "no path found".
        level->requests[0].callback({});
        EXPECT_FALSE(npc.IsSearchingForNewPath());
        // These reads must come before another frame runs: an ant without a removal animation is
        // taken away soon after it is killed, and the reference would dangle.
        auto* collider = npc.Owner().GetComponent<platform::Collider>();
        if (c.boss) {
            EXPECT_FALSE(npc.GetNPCData().isDying);
            // As a trigger the boss no longer collides with the wall and can walk on through it.
            EXPECT_TRUE(collider->IsTrigger());
        } else {
            // The number in the log tells the two ways to die apart: a missing path logs "Kill 2",
            // while the fleeing ant in the next test logs "Kill 1".
            EXPECT_TRUE(npc.GetNPCData().isDying);
            EXPECT_TRUE(platform::Log::Instance().Contains("Kill 2 - Ant"));
        }
    }
}

TEST_F(CreatureSceneTest, FleeingIntoAWallIsKilledOnlyOnceTheTargetIsGoneAfterFiveSeconds) {
    WallAcrossThePath();
    // Rule A: a player of the ant's own level is fled from, east into the wall.
    ScenePlayer& player = Player({2.5f, -5.0f}, 2);
    NPC& ant = Creature("AntNPC", "Ant", 2, {{3.0f, -5.0f}, {12.0f, -5.0f}});
    ant.targetsToFollow = {&player.Owner()};
    // Far longer than the 2.2 units to the wall need, so that more than five stuck seconds gather
    // while the player is still close behind.
    Seconds(12.0f);
    EXPECT_TRUE(ant.GetNPCData().isStucked);
    EXPECT_GE(ant.TimeStucked(), 5.0f);
    // A creature stuck in flight neither asks for a path nor dies as long as its pursuer is in
    // view, however long it has been stuck.
    EXPECT_TRUE(level->requests.empty());
    EXPECT_FALSE(ant.GetNPCData().isDying);

    platform::Log::Instance().Clear();
    // Taken while the ant still exists; once the frames below have run, the reference may no
    // longer be used.
    const Handle<GameObject> object(&ant.Owner());
    // The far corner is still inside the map but about 18 units away, so the ant loses its target.
    // As it has already been stuck for over five seconds, it dies at once instead of asking for a
    // path.
    player.Owner().SetPosition(Vec2(18.0f, -18.0f));
    Frames(2);
    EXPECT_TRUE(platform::Log::Instance().Contains("Kill 1 - Ant"));
    EXPECT_FALSE(object.Exists());
    EXPECT_TRUE(level->requests.empty());
}

TEST_F(CreatureSceneTest, ADetourBackToThePathTakesUpTheOldPathWhereItWasLeft) {
    WallAcrossThePath();
    NPC& ant = Creature(DETOUR_ANT, "Ant", 2, INTO_THE_WALL);
    Seconds(8.0f);
    ASSERT_EQ(level->requests.size(), 1u);
    // Back to the point of the path last reached.
    ASSERT_TRUE(level->requests[0].endPoint.has_value());
    // The ant never got to (12, -5), so the last point it reached is the first one of its path.
    EXPECT_EQ(*level->requests[0].endPoint, Vec2(2.0f, -5.0f));

    level->requests[0].callback({{4.0f, -2.0f}});
    // The interrupted path is parked as the next path together with the index of the point last
    // reached, which lets the mover resume it instead of starting from a fresh path.
    EXPECT_EQ(ant.Move().NextPath(), INTO_THE_WALL);
    EXPECT_EQ(ant.Move().NextPathIndex(), 0);
    Seconds(4.0f);
    // Once at the detour's end the old path is walked again, from its second point on.
    EXPECT_EQ(ant.Move().CurrentPath(), INTO_THE_WALL);
    EXPECT_TRUE(ant.Move().NextPath().empty());
    // The index names the point last reached, and the mover heads for the one after it: index 0
    // leads to the second point.
    EXPECT_EQ(*ant.Move().GetNextPath(ant.GetPosition(), nullptr, Behaviour::Neutral), Vec2(12.0f, -5.0f));
}

TEST_F(CreatureSceneTest, AStuckCreatureWithAPathWaitingDetoursToThatPath) {
    WallAcrossThePath();
    NPC& ant = Creature(DETOUR_ANT, "Ant", 2, INTO_THE_WALL);
    const std::vector<Vec2> waiting{{3.0f, -9.0f}, {4.0f, -9.0f}, {9.0f, -9.0f}};
    // Index 1 marks (4, -9) as the point where the path is to be joined; from there the creature
    // heads for (9, -9).
    ant.Move().SetNextPath(waiting, 1);
    Seconds(8.0f);
    ASSERT_EQ(level->requests.size(), 1u);
    // To the waiting path's point, not back to where it left its own.
    ASSERT_TRUE(level->requests[0].endPoint.has_value());
    EXPECT_EQ(*level->requests[0].endPoint, Vec2(4.0f, -9.0f));
    // Goal first again: the ant walks to (4, -7) and then to (4, -9), where the waiting path takes
    // over.
    level->requests[0].callback({{4.0f, -9.0f}, {4.0f, -7.0f}});
    EXPECT_EQ(ant.Move().NextPath(), waiting) << "the waiting path stays waiting";
    // Long enough to finish both legs of the detour and turn onto the waiting path.
    Seconds(6.0f);
    EXPECT_EQ(ant.Move().CurrentPath(), waiting);
    EXPECT_GT(At(ant).x, 5.0f) << "walking on along the waiting path";
    // A point counts as reached within its whole unit.
    EXPECT_NEAR(At(ant).y, -9.0f, 0.5f);
}

TEST_F(CreatureSceneTest, TheEndOfItsPathRemovesACreatureWhenItsRecordSaysSo) {
    struct Case {
        const char* species;
        bool removed;
    };
    for (const Case& c : {Case{"AntNPC", true}, Case{"Rabbit2_1NPC", false}}) {
        SCOPED_TRACE(c.species);
        NPC& npc = Creature(c.species, c.species, 1, {{5.0f, -5.0f}, {7.0f, -5.0f}});
        // For a removed creature only the handle may be asked; the reference is used again only
        // after Exists() has said yes.
        const Handle<GameObject> object(&npc.Owner());
        // The ant needs at most 2.5 s for its 2 units, so the end of the path lies well behind it.
        Seconds(5.0f);
        EXPECT_EQ(!object.Exists(), c.removed);
        if (object.Exists()) {
            // The limit is 6 and not 7 because a creature counts as having arrived before it
            // stands exactly on the point.
            EXPECT_GT(At(npc).x, 6.0f) << "it stands where its path ended";
            // The survivor has to go, or it would stand on the path of a later case.
            E().Destroy(npc.Owner());
        }
        Frames(1);
    }
}

TEST_F(CreatureSceneTest, ACreatureWalkingInFromOutsideIsRemovedOnlyAfterLeavingAgain) {
    struct Case {
        const char* name;
        bool staysOffTheMap;
    };
    for (const Case& c : {Case{"Rock", false}, Case{"StayingRock", true}}) {
        SCOPED_TRACE(c.name);
        // Rocks walk at 2 units per second and see nothing; the map is 20 units wide.
        const std::vector<Vec2> across{{-3.0f, -5.0f}, {30.0f, -5.0f}};
        NPC& rock = c.staysOffTheMap ? static_cast<NPC&>(Creature(STAYING_ROCK, c.name, 1, across))
                                     : static_cast<NPC&>(Creature("Rock1NPC", c.name, 1, across));
        const Handle<GameObject> object(&rock.Owner());
        // Half a second brings the rock from x = -3 to about -2: still off the map, yet not
        // removed, because it has not been inside so far.
        Seconds(0.5f);
        EXPECT_TRUE(object.Exists());
        EXPECT_LT(At(rock).x, -1.0f);
        // After 12.5 s in all an unhindered rock would be at x = 22, having crossed the border at
        // 20 about a second earlier.
        Seconds(12.0f);
        if (c.staysOffTheMap) {
            ASSERT_TRUE(object.Exists());
            // Its steps end at the border: it stands just past it.
            EXPECT_GT(At(rock).x, 21.0f);
            // The upper limit shows that it really stopped, since free walking would have taken it
            // to 22.
            EXPECT_LT(At(rock).x, 21.2f);
        } else {
            EXPECT_FALSE(object.Exists());
        }
    }
}

TEST_F(CreatureSceneTest, OnContactTheCreatureThatCallsTheOtherPreyKillsIt) {
    struct Case {
        int levelA, levelB;
        bool aKilled, bKilled;
    };
    // Rule A: a lower creature is prey, an equal or higher one is fled from.
    const Case cases[] = {{3, 2, false, true}, {2, 2, false, false}, {2, 3, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelA << " meets " << c.levelB);
        // The two start 3 units apart on the same line and walk towards each other, so they touch
        // after about 1.5 s. Neither can finish its path within the 3 s, which rules out removal
        // at the path's end as the cause.
        NPC& a = Creature("AntNPC", "A", c.levelA, {{2.0f, -8.0f}, {12.0f, -8.0f}});
        NPC& b = Creature("AntNPC", "B", c.levelB, {{5.0f, -8.0f}, {0.5f, -8.0f}});
        // Which of the two survives depends on the case, so both are followed by handle and the
        // references are not used after the frames have run.
        const Handle<GameObject> objectA(&a.Owner()), objectB(&b.Owner());
        Seconds(3.0f);
        // Without a removal animation a killed creature is taken away at once.
        EXPECT_EQ(!objectA.Exists(), c.aKilled);
        EXPECT_EQ(!objectB.Exists(), c.bKilled);
        for (const auto& o : {objectA, objectB})
            if (o)
                E().Destroy(*o);
        Frames(1);
    }
}

TEST_F(CreatureSceneTest, AFrozenCreatureStandsFadedAndWalksOnWithItsOwnMaterial) {
    level->faded = std::make_shared<platform::Material>("faded");
    NPC& ant = Creature("AntNPC", "Ant", 2, {{2.0f, -8.0f}, {18.0f, -8.0f}});
    auto* sprite = ant.Owner().GetComponent<platform::SpriteRenderer>();
    Seconds(1.0f);
    // Read before the freeze, because this is the material that has to come back afterwards.
    const auto own = sprite->SharedMaterial();
    ant.Freeze(1.0f);
    EXPECT_EQ(sprite->SharedMaterial(), level->faded);
    const Vec2 frozenAt = At(ant);
    Seconds(0.9f);
    // Walking would have covered about 0.7 units in this time, so the small tolerance still tells
    // standing from moving.
    EXPECT_NEAR(At(ant).x, frozenAt.x, 0.02f);
    // Now 1.2 s after the freeze began, past its 1 s.
    Seconds(0.3f);
    EXPECT_EQ(sprite->SharedMaterial(), own);
    Seconds(1.0f);
    EXPECT_GT(At(ant).x, frozenAt.x + 0.5f);
}

TEST_F(CreatureSceneTest, WithoutALevelMaterialAFailedLoadLeavesTheSpriteAlone) {
    NPC& ant = Creature("AntNPC", "Ant", 2, {{2.0f, -8.0f}, {18.0f, -8.0f}});
    auto* sprite = ant.Owner().GetComponent<platform::SpriteRenderer>();
    Frames(1);
    const auto own = sprite->SharedMaterial();
    ant.Freeze(0.5f);
    // The level offers no faded material here; a few frames give the fallback time to fail while
    // the freeze is still on.
    Frames(3);
    EXPECT_EQ(sprite->SharedMaterial(), own);
    Seconds(1.0f);
    EXPECT_EQ(sprite->SharedMaterial(), own);
    // The freeze must end normally even though there was never a material to swap back.
    EXPECT_TRUE(ant.DoUpdates());
}

TEST_F(CreatureSceneTest, RemovalPlaysTheRemoveStateOrTakesTheCreatureAwayWithoutOne) {
    const char* CONTROLLER = R"({
        "parameters": [{"name": "Remove", "type": "trigger"}],
        "defaultState": "Walk",
        "states": [{"name": "Walk", "length": 1.0}, {"name": "Gone", "length": 0.5, "loop": false}],
        "transitions": [{"from": "Any", "to": "Gone", "conditions": [{"parameter": "Remove"}]}]})";
    // Level 1 is below the ant's 2, so the marker is showing before the removal, and the far
    // corner keeps the player out of the ant's view.
    Player({18.0f, -18.0f}, 1);
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "plain");
        NPC& ant = Creature("AntNPC", "Ant", 2, {{2.0f, -8.0f}, {18.0f, -8.0f}});
        GameObject& flag = EatableFlagOf(ant);
        platform::Animator* animator = nullptr;
        if (animated) {
            animator = &ant.Owner().AddComponent<platform::Animator>(
                platform::AnimatorController::FromJson(nlohmann::json::parse(CONTROLLER), nullptr));
            // The hook takes the object away when "Gone" is left; the state itself only plays for
            // its 0.5 s.
            animator->AddStateHook<DestroyOnExit>("Gone");
        }
        const Handle<GameObject> object(&ant.Owner());
        Frames(2);
        ASSERT_TRUE(flag.ActiveSelf());
        // Switched off on purpose: the removal has to turn the animator on again, or the trigger
        // would never be acted on and the creature would stay.
        if (animator)
            animator->SetEnabled(false);
        // Even zero damage starts the removal.
        ant.TakeDamage(0, nullptr);
        Frames(2);
        if (animated) {
            ASSERT_TRUE(object.Exists());
            EXPECT_TRUE(animator->Enabled());
            EXPECT_TRUE(animator->IsInState("Gone"));
            EXPECT_FALSE(flag.ActiveSelf());
            // Outlasts the 0.5 s of "Gone", so the animated ant is now gone like the plain one.
            Seconds(0.6f);
        }
        EXPECT_FALSE(object.Exists());
    }
}

TEST_F(CreatureSceneTest, TheEatableFlagShowsWhileThePlayerIsTooSmall) {
    ScenePlayer& player = Player({18.0f, -18.0f}, 1);
    NPC& ant = Creature("AntNPC", "Ant", 3, {{2.0f, -8.0f}, {18.0f, -8.0f}});
    GameObject& flag = EatableFlagOf(ant);
    Frames(1);
    // Size rule: a level-3 creature needs a player of level 3.
    for (int playerLevel : {1, 2, 3, 4, 2}) {
        player.level = playerLevel;
        // Despite its name the call sets the marker from the levels and does not flip it. Going
        // from 3 to 4 must leave it hidden, and the final 2 must bring it back.
        ant.ToggleEatableMarker();
        EXPECT_EQ(flag.ActiveSelf(), playerLevel < 3) << playerLevel;
    }
    // The loop ended with the marker showing, so hiding it here is a real change.
    ant.HideEatableFlag();
    EXPECT_FALSE(flag.ActiveSelf());
}

}  // namespace
}  // namespace rv::test
