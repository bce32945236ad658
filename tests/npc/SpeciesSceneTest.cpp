// The species with behaviours of their own, in small scenes: burrowing, the escort cart,
// the raven's marker, the stalker stone, map-clamped movers, Survive speeds and hoppers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CreatureScene.h"
#include "npc/NPCMove.h"
#include "npc/species/CartNPC.h"
#include "npc/species/HopperNPC.h"
#include "npc/species/MoleNPC.h"
#include "npc/species/RavenNPC.h"
#include "npc/species/Skunk2_1NPC.h"
#include "npc/species/StalkerStoneNPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/tiled/TiledMapComponent.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Rigidbody;
using platform::Vec2;

// Builds a controller with a single bool parameter and one state, enough for a creature to set the
// flag and for a test to read it back with GetBool.
std::shared_ptr<platform::AnimatorController> Controller(const char* boolean) {
    // The extra braces matter: nlohmann reads a list of key and value pairs as an object, so one
    // more level is needed to get an array holding that object.
    nlohmann::json data = {{"parameters", {{{"name", boolean}, {"type", "bool"}}}},
                           {"defaultState", "Idle"},
                           {"states", {{{"name", "Idle"}, {"length", 1.0}}}}};
    return platform::AnimatorController::FromJson(data, nullptr);
}

class SpeciesSceneTest : public CreatureScene {};

// Rule B: a mole flees from a player of its own level, at 1 unit per second.
TEST_F(SpeciesSceneTest, AMoleBurrowsAfterTwoSecondsOfEscapeAndComesUpWhenItEnds) {
    MoleNPC& mole = Creature<MoleNPC>("MoleNPC", "Mole", 2, {{10.0f, -4.0f}, {10.0f, -19.0f}});
    auto& animator = mole.Owner().AddComponent<platform::Animator>(Controller("InGround"));
    auto* collider = mole.Owner().GetComponent<platform::Collider>();
    Frames(1);
    ScenePlayer& player = Player(At(mole) + Vec2(0.0f, 1.0f), 2);
    mole.targetsToFollow = {&player.Owner()};
    // The player is put one unit above the mole, which drives it down its vertical path. The mole
    // moves on, so each new chase has to place the player again from its current position.
    auto chase = [&] { player.Owner().SetPosition(At(mole) + Vec2(0.0f, 1.0f)); };
    auto leave = [&] { player.Owner().SetPosition(Vec2(19.0f, -1.0f)); };

    // The two waits bracket the threshold: 1.9 s is still short of two seconds, and 0.3 s more
    // makes 2.2 s.
    Seconds(1.9f);
    EXPECT_TRUE(mole.GetNPCData().isEscaping);
    EXPECT_FALSE(mole.IsInTheGround());
    Seconds(0.3f);
    ASSERT_TRUE(mole.IsInTheGround());
    EXPECT_TRUE(animator.GetBool("InGround"));
    EXPECT_TRUE(collider->IsTrigger());
    EXPECT_FALSE(mole.GetNPCData().canBeStucked);
    EXPECT_EQ(mole.GetNPCData().escapingSpeed, 0.0f);
    // Taken once the mole is underground. At its escaping speed of 1 it would cover 0.5 units in
    // the next half second, far beyond the tolerance of 0.01.
    const Vec2 underground = At(mole);
    Seconds(0.5f);
    EXPECT_NEAR(At(mole).y, underground.y, 0.01f) << "it stops underground";

    leave();
    Frames(3);
    EXPECT_FALSE(mole.IsInTheGround());
    EXPECT_FALSE(animator.GetBool("InGround"));
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_TRUE(mole.GetNPCData().canBeStucked);
    EXPECT_FLOAT_EQ(mole.GetNPCData().escapingSpeed, 1.0f);

    // The escape clock restarts with every escape.
    chase();
    // The two chases add up to 3 s, so a clock that kept running across the break would have sent
    // the mole down already. The second one alone reaches 1.5 s, and 0.7 s more brings it to 2.2
    // s.
    Seconds(1.5f);
    leave();
    Seconds(0.2f);
    chase();
    Seconds(1.5f);
    EXPECT_FALSE(mole.IsInTheGround());
    Seconds(0.7f);
    EXPECT_TRUE(mole.IsInTheGround());
}

TEST_F(SpeciesSceneTest, TheCartWaitsFacingItsPathThenHurtsAFarPlayerOnceASecond) {
    struct Case {
        const char* name;
        float beyondRadius;  // the player's distance minus the cart's regular view radius
        bool started;
        int hits;
    };
    const Case cases[] = {
        {"far", 0.5f, true, 3},
        {"exactly at the radius", 0.0f, true, 0},
        {"near", -3.0f, true, 0},
        {"waiting", 0.5f, false, 0},
    };
    // The player's x is the cart's view radius plus an offset, so the map is widened to give it
    // room.
    level->size = {40.0f, 20.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Standing on a single point, the distance stays fixed.
        CartNPC& cart = Creature<CartNPC>("CartNPC", "Cart", 1, {{0.0f, -10.0f}});
        Frames(1);
        EXPECT_FALSE(cart.DoUpdates());
        // Read from the creature's record, so the cases stay placed around the radius if the
        // species changes. As the cart stands at x 0, the player's x is also the distance.
        const float radius = cart.GetNPCData().regularViewRadius;
        ScenePlayer& player = Player({radius + c.beyondRadius, -10.0f}, 1);
        cart.targetsToFollow = {&player.Owner()};
        if (c.started)
            cart.SetDoUpdates(true);
        // Three hits in 3.5 s show that the first comes only after a full interval: hits at 0, 1,
        // 2 and 3 s would make four. The half second left over keeps the count clear of frame
        // rounding.
        Seconds(3.5f);
        EXPECT_EQ(player.hits, c.hits);
        EXPECT_EQ(player.damageTaken, c.hits);
        if (c.hits > 0) {
            EXPECT_EQ(player.lastSource, &cart);
        }
        E().Destroy(cart.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }

    // While waiting it only turns towards its path.
    CartNPC& cart = Creature<CartNPC>("CartNPC", "Cart", 1, {{10.0f, -10.0f}, {18.0f, -10.0f}});
    Seconds(2.0f);
    // The path runs towards positive x, which is a rotation of -90 degrees. The position check
    // after it shows that the cart turned without leaving its start.
    EXPECT_NEAR(cart.Owner().Rotation(), -90.0f, 1.0f);
    EXPECT_NEAR(At(cart).x, 10.0f, 0.01f);
    cart.SetDoUpdates(true);
    Seconds(1.0f);
    EXPECT_GT(At(cart).x, 11.0f);
}

TEST_F(SpeciesSceneTest, TheRavenStartsHiddenAndKeepsItsMarkerWhileHeldStill) {
    ScenePlayer& player = Player({18.0f, -18.0f}, 1);
    RavenNPC& raven = Creature<RavenNPC>("RavenNPC", "Raven", 2, {{5.0f, -5.0f}, {15.0f, -5.0f}});
    GameObject& flag = EatableFlagOf(raven);
    Frames(1);
    // Hidden after the first frame although the player is below the maximum score. Only the
    // explicit toggle that follows brings the marker up.
    EXPECT_FALSE(flag.ActiveSelf());
    // Max rule: uneatable until the player reaches the maximum score.
    raven.ToggleEatableMarker();
    EXPECT_TRUE(flag.ActiveSelf());
    // With updates off a toggle leaves the marker as it was. The score now calls for hiding it,
    // yet it stays visible until updates are on again and the marker is toggled once more.
    raven.SetDoUpdates(false);
    player.maxScore = true;
    raven.ToggleEatableMarker();
    EXPECT_TRUE(flag.ActiveSelf());
    raven.SetDoUpdates(true);
    raven.ToggleEatableMarker();
    EXPECT_FALSE(flag.ActiveSelf());

    raven.SetSurviveModeSpeed();
    EXPECT_FLOAT_EQ(raven.GetNPCData().regularSpeed, 0.8f);
    EXPECT_FLOAT_EQ(raven.GetNPCData().escapingSpeed, 0.8f);
    EXPECT_FLOAT_EQ(raven.GetNPCData().attackingSpeed, 0.8f);
}

TEST_F(SpeciesSceneTest, TheSkunkLogsEveryMarkerToggle) {
    ScenePlayer& player = Player({18.0f, -18.0f}, 1);
    Skunk2_1NPC& skunk = Creature<Skunk2_1NPC>("Skunk2_1NPC", "Skunk", 2, {{5.0f, -5.0f}, {15.0f, -5.0f}});
    // Cleared after the skunk is created, so the "False" entry found below must come from the
    // first frame.
    platform::Log::Instance().Clear();
    Frames(1);
    EXPECT_TRUE(platform::Log::Instance().Contains("Skunk - ToggleEatableMarker: False"));
    player.maxScore = true;
    skunk.ToggleEatableMarker();
    EXPECT_TRUE(platform::Log::Instance().Contains("Skunk - ToggleEatableMarker: True"));
}

TEST_F(SpeciesSceneTest, TheStalkerStoneHurtsWhatItHitsUnlessAFullPlayerBreaksIt) {
    struct Case {
        const char* name;
        bool maxScore, untouchable;
        bool stoneBroken;
    };
    const Case cases[] = {
        {"player still growing", false, false, false},
        {"player at the maximum", true, false, true},
        {"untouchable player at the maximum", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlayer& player = Player({8.0f, -5.0f}, 1);
        // The collider is made solid, and the player stands at x 8, on the stone's way from x 5 to
        // x 12.
        player.Owner().GetComponent<platform::Collider>()->SetTrigger(false);
        player.maxScore = c.maxScore;
        player.untouchable = c.untouchable;
        StalkerStoneNPC& stone =
            Creature<StalkerStoneNPC>("StalkerStoneNPC", "Stone", 1, {{5.0f, -5.0f}, {12.0f, -5.0f}});
        // The stone may destroy itself during the run, so the reference must not be used after it.
        // The handle can still be asked whether the object exists.
        const Handle<GameObject> object(&stone.Owner());
        Seconds(3.0f);
        EXPECT_EQ(!object.Exists(), c.stoneBroken);
        // A stone that survives deals its 20 damage in one hit and does not repeat it within the 3
        // s. One that breaks deals none.
        EXPECT_EQ(player.damageTaken, c.stoneBroken ? 0 : 20);
        EXPECT_EQ(player.hits, c.stoneBroken ? 0 : 1);
        // In the case where the stone broke there is nothing left to destroy, and dereferencing
        // the handle would be wrong.
        if (object)
            E().Destroy(*object);
        E().Destroy(player.Owner());
        Frames(1);
    }
}

TEST_F(SpeciesSceneTest, TheGolemStaysInsideTheMapAndSlowsDownInSurvive) {
    struct Case {
        PlayMode mode;
        float speed;
    };
    for (const Case& c : {Case{PlayMode::Story, 1.0f}, Case{PlayMode::Survive, 1.2f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set before the golem is created, because its speeds are checked after a single frame.
        level->mode = c.mode;
        NPC& golem = Creature("GolemNPC", "Golem", 3, {{19.0f, -5.0f}, {30.0f, -5.0f}});
        Frames(1);
        EXPECT_FLOAT_EQ(golem.GetNPCData().regularSpeed, c.speed);
        EXPECT_FLOAT_EQ(golem.GetNPCData().escapingSpeed, c.speed);
        EXPECT_FLOAT_EQ(golem.GetNPCData().attackingSpeed, c.speed);
        Seconds(3.0f);
        // The path leads on to x 30, but the map ends at 20. From x 19 at 1.0 or 1.2 units per
        // second, 3 s would take an unclamped golem to 22 or 22.6.
        EXPECT_NEAR(At(golem).x, 20.0f, 0.01f);
        E().Destroy(golem.Owner());
        Frames(1);
    }
}

// Grasshoppers rest 1 s and fly 0.5 s at 4.2 units per second, over what does not stop them.
TEST_F(SpeciesSceneTest, AGrasshopperFliesOverObstaclesExceptThoseOfTheMapThatBlockIt) {
    struct Case {
        const char* name;
        bool partOfTheMap;
    };
    for (const Case& c : {Case{"map obstacle", true}, Case{"other object", false}}) {
        SCOPED_TRACE(c.name);
        GameObject& map = S().CreateObject("Map");
        // The wall is the same in both cases. Only the component on its parent tells the hopper
        // that it belongs to the map.
        if (c.partOfTheMap)
            map.AddComponent<platform::TiledMapComponent>();
        GameObject& wall = map.CreateChild("Wall");
        wall.SetPosition(Vec2(8.0f, -5.0f));
        // One unit wide around x 8, the wall spans 7.5 to 8.5, and its height of 6 covers the
        // hopper's line at y -5. The position checks at the end use these edges: below 7.5 is
        // still in front, above 9.0 is past it.
        wall.AddComponent<platform::BoxCollider>(Vec2(1.0f, 6.0f));
        HopperNPC& hopper =
            Creature<HopperNPC>("GrasshopperNPC", "Hopper", 1, {{3.0f, -5.0f}, {19.0f, -5.0f}});
        auto& animator = hopper.Owner().AddComponent<platform::Animator>(Controller("InFlight"));
        auto* body = hopper.Owner().GetComponent<Rigidbody>();
        auto* collider = hopper.Owner().GetComponent<platform::Collider>();
        int flights = 0;
        bool wasFlying = false, blocked = false;
        // At 60 frames a second this is 8 s. A rest and a flight take 1.5 s, so flights begin at
        // about 1, 2.5, 4, 5.5 and 7 s, which gives the five expected below. Unblocked, each
        // covers about 2.1 units, enough to pass the wall from x 3.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            Frames(1);
            const bool flying = animator.GetBool("InFlight");
            // Counts only the change from resting to flying, as one flight lasts many frames.
            if (flying && !wasFlying)
                ++flights;
            wasFlying = flying;
            // Remembered over the whole run, since the hopper may be blocked in some frames only.
            blocked = blocked || hopper.IsBlockedByObstacle();
            // The resting state is checked only after a first flight, so the frames before it are
            // left out. Between flights the body is frozen and the collider solid; in flight all
            // constraints are lifted.
            if (!flying && flights > 0) {
                EXPECT_EQ(body->Constraints(), Rigidbody::FREEZE_ALL);
                EXPECT_FALSE(collider->IsTrigger());
            } else if (flying) {
                EXPECT_EQ(body->Constraints(), Rigidbody::FREEZE_NONE);
            }
        }
        EXPECT_GE(flights, 5);
        if (c.partOfTheMap) {
            EXPECT_TRUE(blocked);
            EXPECT_LT(At(hopper).x, 7.5f);
        } else {
            EXPECT_FALSE(blocked);
            EXPECT_GT(At(hopper).x, 9.0f);
        }
        E().Destroy(hopper.Owner());
        E().Destroy(map);
        Frames(1);
    }
}

}  // namespace
}  // namespace rv::test
