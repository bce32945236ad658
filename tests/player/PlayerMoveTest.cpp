// Steering, map clamping, turning and contact dispatch of the player's body.
#include <gtest/gtest.h>

#include <map>

#include "PlayerScene.h"
#include "fx/Shake.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "support/Creatures.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Input;
using platform::Rigidbody;
using platform::Vec2;
using Props = std::map<std::string, std::string>;

class PlayerMoveTest : public PlayerScene {
protected:
    // A pushed key stays down until it is pushed up again, so each press needs its release.
    void Keys(std::initializer_list<SDL_Scancode> keys, bool down) {
        for (SDL_Scancode k : keys)
            Input::Of(E()).PushKey(k, down);
    }
    // How far the body moves in `frames` frames with the given keys and stick.
    Vec2 Travel(std::initializer_list<SDL_Scancode> keys, Vec2 joystick, int frames) {
        Keys(keys, true);
        stick->h = joystick.x;
        stick->v = joystick.y;
        Frames(1);  // the keys are read at the start of a frame
        // Measured after the first frame, so the distance covers exactly `frames` frames of steady
        // input.
        const Vec2 from = body->Position();
        Frames(frames);
        const Vec2 to = body->Position();
        Keys(keys, false);
        stick->h = stick->v = 0.0f;
        // Lets the release be read, so that the next run starts without leftover input.
        Frames(1);
        return to - from;
    }
    // A map object carrying custom properties, with the map editor's id.
    GameObject& MapObject(int id, Props props, Vec2 at) {
        // The id given to the component below is what a pick-up's "pointer" property refers to;
        // the name plays no part in these tests.
        GameObject& o = mapObject->CreateChild("object" + std::to_string(id));
        o.AddComponent<platform::TiledObjectComponent>(id, "", platform::TiledObjectShape::Rectangle, 0u);
        o.AddComponent<platform::Properties>(std::move(props));
        o.SetPosition(at);
        return o;
    }
    // A solid pick-up right of the player pointing to the effect holder `holder`.
    GameObject& PickUp(int holder) {
        // Adding 100 keeps the pick-up's id apart from its holder's. It lies 1.2 units right of
        // the default start at (5, -4), in the path of a player steering right.
        GameObject& o = MapObject(100 + holder, {{"pointer", std::to_string(holder)}}, {6.2f, -4.0f});
        o.AddComponent<platform::BoxCollider>(Vec2{0.5f, 0.5f});
        return o;
    }
};

TEST_F(PlayerMoveTest, KeyboardDiagonalIsScaledAndTheJoystickIsNot) {
    // Half a second at speed 2 is about one unit. Each run starts where the last one ended, and
    // together they stay clear of the map's edges, where clamping would spoil the ratios.
    const int frames = 30;
    const Vec2 right = Travel({SDL_SCANCODE_RIGHT}, {}, frames);
    const Vec2 diagonal = Travel({SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, {}, frames);
    const Vec2 stickDiagonal = Travel({}, {1.0f, 1.0f}, frames);
    const Vec2 stickHalf = Travel({}, {0.5f, 0.0f}, frames);
    // The ratios below divide by right.x, so a body that did not move must stop the test here.
    ASSERT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.0f, 1e-4f);
    // 0.7 on both axes gives a length of about 0.99, so two keys together move the body no faster
    // than one. The stick's (1, 1) is taken as it is.
    EXPECT_NEAR(diagonal.x / right.x, 0.7f, 1e-3f);
    EXPECT_NEAR(diagonal.y / right.x, 0.7f, 1e-3f);
    EXPECT_NEAR(stickDiagonal.x / right.x, 1.0f, 1e-3f);
    EXPECT_NEAR(stickDiagonal.y / right.x, 1.0f, 1e-3f);
    EXPECT_NEAR(stickHalf.x / right.x, 0.5f, 1e-3f);
    // The keyboard wins over the stick on the axes it holds.
    const Vec2 both = Travel({SDL_SCANCODE_LEFT}, {1.0f, 1.0f}, frames);
    // The left key replaces the stick's x of 1, while y, which no key holds, still follows the
    // stick.
    EXPECT_NEAR(both.x / right.x, -1.0f, 1e-3f);
    EXPECT_NEAR(both.y / right.x, 1.0f, 1e-3f);
}

TEST_F(PlayerMoveTest, SteeringMovesAtTheSpeedOfTheSizeStep) {
    // 60 frames of 1/60 s hold 50 physics steps of 0.02 s: one second of travel.
    const Vec2 slow = Travel({SDL_SCANCODE_RIGHT}, {}, 60);
    player->Eat(30);  // level 3: speed 2.4
    Frames(20);
    const Vec2 fast = Travel({SDL_SCANCODE_RIGHT}, {}, 60);
    // The first step moves at 2.0, so the ratio is 2.4 / 2.0 = 1.2.
    EXPECT_NEAR(fast.x / slow.x, 1.2f, 1e-3f);
}

TEST_F(PlayerMoveTest, SteeringNeverTakesTheBodyCloserThanAThirdToTheMapEdge) {
    struct Case {
        Vec2 start;
        std::initializer_list<SDL_Scancode> keys;
        Vec2 end;
    };
    // The map spans x from 0 to 10 and y from 0 down to -8. The limits are a third of a unit
    // inside: 0.3333 and 9.6667 across, -0.3333 and -7.6667 down.
    const Case cases[] = {
        {{1.0f, -1.0f}, {SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, {0.3333f, -0.3333f}},
        {{9.0f, -7.0f}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN}, {10.0f - 0.3333f, 0.3333f - 8.0f}},
    };
    for (const Case& c : cases) {
        Build(PlayMode::Story, c.start);
        // Two seconds of diagonal travel cover about 2.8 units per axis, far more than the 0.67
        // units to the limit.
        Travel(c.keys, {}, 120);
        EXPECT_NEAR(body->Position().x, c.end.x, 1e-4f);
        EXPECT_NEAR(body->Position().y, c.end.y, 1e-4f);
    }
}

TEST_F(PlayerMoveTest, TheBodyTurnsTowardItsTravelAndKeepsItsHeadingWhenStill) {
    Keys({SDL_SCANCODE_RIGHT}, true);
    // Two seconds at speed 2 end near x = 9, still short of the limit, so the body is travelling
    // the whole time.
    Frames(120);
    EXPECT_NEAR(body->Rotation(), -90.0f, 1.0f) << "sprites face up: right is -90";
    // Rotation is free while steering and frozen once input stops, which is what holds the heading
    // exactly below.
    EXPECT_EQ(body->Constraints() & Rigidbody::FREEZE_ROTATION, 0);
    Keys({SDL_SCANCODE_RIGHT}, false);
    Frames(2);
    EXPECT_NE(body->Constraints() & Rigidbody::FREEZE_ROTATION, 0);
    const float heading = body->Rotation();
    Frames(30);
    EXPECT_FLOAT_EQ(body->Rotation(), heading);
}

TEST_F(PlayerMoveTest, NoInputHandlingWhileAnAbilityMovesTheBody) {
    // The key is still pressed and read; the flag alone keeps the body still.
    move->handleInput = false;
    EXPECT_NEAR(Travel({SDL_SCANCODE_RIGHT}, {}, 30).x, 0.0f, 1e-5f);
}

TEST_F(PlayerMoveTest, APickUpAboveThePlayersLevelIsLeftAlone) {
    // The effect asks for level 2 while a fresh player is at level 1. The holder carries the
    // effect, and the pick-up in the player's path only points to it.
    GameObject& holder =
        MapObject(1, {{"effect_level", "2"}, {"effect_type", "points"}, {"effect_value", "5"}}, {});
    GameObject& pickUp = PickUp(1);
    // Unhindered, 60 frames would carry the body from 5 to about 7.
    Travel({SDL_SCANCODE_RIGHT}, {}, 60);
    EXPECT_TRUE(pickUp.ActiveSelf());
    EXPECT_TRUE(holder.ActiveSelf());
    EXPECT_EQ(player->Score(), 0);
    EXPECT_LT(body->Position().x, 6.0f) << "the pick-up is solid and stops the body";
}

TEST_F(PlayerMoveTest, APickUpWithTwoEffectsAppliesBoth) {
    // The second effect uses its own "effect2_" keys, while the required level is given once for
    // both.
    GameObject& holder = MapObject(1,
                                   {{"effect_level", "1"},
                                    {"effect_type", "points"},
                                    {"effect_value", "5"},
                                    {"effect2_type", "speed"},
                                    {"effect2_value", "50"},
                                    {"effect2_time", "10"}},
                                   {});
    GameObject& pickUp = PickUp(1);
    Travel({SDL_SCANCODE_RIGHT}, {}, 60);
    // Both the touched object and the holder it points to are switched off once used.
    EXPECT_FALSE(pickUp.ActiveSelf());
    EXPECT_FALSE(holder.ActiveSelf());
    // Five points are worth a score of 50, and 50 % more speed turns 2.0 into 3.0.
    EXPECT_EQ(player->Score(), 50);
    EXPECT_NEAR(player->Speed(), 3.0f, 1e-4f);
}

TEST_F(PlayerMoveTest, PickUpEffectsByType) {
    struct Case {
        const char* type;
        const char* value;
        int32_t score;
        int level;
        bool untouchable;
        float speed;
    };
    // Unknown types, whether a word or a number, use up the pick-up without changing the player.
    // The level effect raises the level and, with it, the speed to 2.2, but adds no score.
    const Case cases[] = {
        {"points", "3", 30, 1, false, 2.0f}, {"speed", "-50", 0, 1, false, 1.0f},
        {"level", "1", 0, 2, false, 2.2f},   {"invulnerability", "0", 0, 1, true, 2.0f},
        {"unknown", "9", 0, 1, false, 2.0f}, {"7", "9", 0, 1, false, 2.0f},
    };
    // A new id for each case keeps its pointer from reaching the holder of an earlier one.
    int id = 1;
    for (const Case& c : cases) {
        Build(PlayMode::Story);
        GameObject& holder = MapObject(
            id,
            {{"effect_level", "1"}, {"effect_type", c.type}, {"effect_value", c.value}, {"effect_time", "5"}},
            {});
        GameObject& touched = MapObject(100 + id, {{"pointer", std::to_string(id)}}, {});
        // Called directly, so the outcome does not depend on steering into the object.
        move->PickUp(id, touched);
        Frames(1);
        EXPECT_FALSE(holder.ActiveSelf()) << c.type;
        EXPECT_EQ(player->Score(), c.score) << c.type;
        EXPECT_EQ(player->Level(), c.level) << c.type;
        EXPECT_EQ(player->IsUntouchable(), c.untouchable) << c.type;
        EXPECT_NEAR(player->Speed(), c.speed, 1e-4f) << c.type;
        ++id;
    }
    // A pointer to nothing, or to an object without properties, does nothing.
    GameObject& touched = MapObject(200, {{"pointer", "99"}}, {});
    move->PickUp(99, touched);
    // With no holder found, the touched object is not used up.
    EXPECT_TRUE(touched.ActiveSelf());
}

class AntScene : public PlayerMoveTest {
protected:
    // A creature walking a short path from `at`, copied from a template as the spawners do.
    NPC& Ant(int antLevel, Vec2 at) {
        GameObject& t = S().CreateTemplate("Ant", levelObject);
        t.AddComponent<Rigidbody>();
        t.AddComponent<platform::CircleCollider>(0.3f);
        auto& prototype = AddCreature(t, "AntNPC");
        // Set before Instantiate, so the copy starts with this level.
        prototype.level = antLevel;
        prototype.SetEnabled(false);
        auto& npc = *E().Instantiate(t).GetComponent<NPC>();
        // The path runs straight down in two steps of one unit, starting where the creature is
        // placed.
        npc.Init({at, at + Vec2{0.0f, -1.0f}, at + Vec2{0.0f, -2.0f}}, "1", 0);
        return npc;
    }
};

TEST_F(AntScene, TouchingACreatureEatsItOrHurtsThePlayer) {
    struct Case {
        int antLevel;
        bool frozen;
        bool untouchable;
        int32_t score;
        bool eaten;
    };
    // The ant is aggressive toward a smaller player, harmless while frozen or to an invulnerable one.
    const Case cases[] = {
        {1, false, false, 70, true}, {1, true, false, 70, true},  {2, false, false, 48, false},
        {2, true, false, 50, false}, {2, false, true, 50, false},
    };
    for (const Case& c : cases) {
        Build(PlayMode::Story);
        player->ApplyPoints(5);  // level 1
        // Placed well away from the player at (5, -4), so the direct ContactWith call below is the
        // contact being tested.
        NPC& ant = Ant(c.antLevel, {8.0f, -6.0f});
        if (c.untouchable)
            player->ApplyInvulnerability(5.0f);
        Frames(1);
        // Makes sure the ant is still there after its first frame, before the reference is used
        // again.
        platform::Handle<NPC> alive(ant);
        ASSERT_TRUE(alive);
        if (c.frozen)
            ant.Freeze(5.0f);
        player->ContactWith(ant);
        EXPECT_EQ(player->Score(), c.score) << c.antLevel << c.frozen << c.untouchable;
        // No frame runs after the contact, so an eaten ant is marked as dying but can still be
        // read.
        EXPECT_EQ(ant.GetNPCData().isDying, c.eaten) << c.antLevel << c.frozen << c.untouchable;
    }
}

TEST_F(AntScene, TheMovementScriptHandsTouchedCreaturesToThePlayer) {
    // One unit right of the player, so steering right runs into it and the contact comes from
    // physics.
    NPC& ant = Ant(1, {6.0f, -4.0f});
    Frames(1);
    platform::Handle<NPC> alive(ant);
    ASSERT_TRUE(alive);
    ant.Freeze(10.0f);  // holds it where it stands
    Travel({SDL_SCANCODE_RIGHT}, {}, 60);
    // The ant is gone by now, so the handle is asked and the reference left alone.
    EXPECT_FALSE(alive) << "eaten and removed";
    EXPECT_EQ(player->Score(), 20);
}

TEST_F(PlayerMoveTest, TouchingADecorationShakesTheTileLayersOfItsGroup) {
    // Two tile layers and one object layer share a group, and the decoration hangs below the
    // object layer. Touching it has to reach the layer's siblings, two levels up and down again.
    GameObject& group = mapObject->CreateChild("group");
    GameObject& tilesA = group.CreateChild("tilesA");
    tilesA.AddComponent<platform::TiledLayerComponent>(platform::TiledLayerKind::Tile, 1);
    GameObject& tilesB = group.CreateChild("tilesB");
    tilesB.AddComponent<platform::TiledLayerComponent>(platform::TiledLayerKind::Tile, 2);
    GameObject& objects = group.CreateChild("objects");
    objects.AddComponent<platform::TiledLayerComponent>(platform::TiledLayerKind::Object, 3);
    // The property sits on the object layer and not on the bush, so the contact has to look at the
    // parent.
    objects.AddComponent<platform::Properties>(Props{{"shakeSiblingsOnCollide", "true"}});
    GameObject& decoration = objects.CreateChild("bush");
    decoration.SetPosition(Vec2{6.2f, -4.0f});
    decoration.AddComponent<platform::BoxCollider>(Vec2{0.5f, 0.5f});
    Travel({SDL_SCANCODE_RIGHT}, {}, 60);
    // The set-up adds no Shake, so finding one shows that the contact added it.
    ASSERT_NE(tilesA.GetComponent<Shake>(), nullptr);
    ASSERT_NE(tilesB.GetComponent<Shake>(), nullptr);
    EXPECT_EQ(objects.GetComponent<Shake>(), nullptr) << "object layers do not shake";
}

TEST_F(PlayerMoveTest, AWedgedPlayerPassesThroughItsObstacleForASecond) {
    GameObject& rock = S().CreateObject("rock");
    // The same point as the player's default start, so this 2 by 2 box holds the player's centre.
    rock.SetPosition(Vec2{5.0f, -4.0f});
    auto& rockCollider = rock.AddComponent<platform::BoxCollider>(Vec2{2.0f, 2.0f});
    GameObject& other = S().CreateObject("other");
    other.SetPosition(Vec2{1.0f, -1.0f});
    auto& otherCollider = other.AddComponent<platform::BoxCollider>(Vec2{1.0f, 1.0f});
    Frames(1);
    auto* own = PlayerObject().GetComponent<platform::CircleCollider>();
    // Hands the player a made-up contact. The loops below run no frames, so the number of calls
    // alone drives the counter.
    auto report = [&](platform::Collider& c) {
        platform::Collision stay;
        stay.collider = &c;
        stay.gameObject = &c.Owner();
        stay.ownCollider = own;
        player->OnCollisionStay(stay);
    };
    // Reports alternating between two obstacles never add up.
    for (int i = 0; i < 150; ++i)
        report(i % 2 ? otherCollider : rockCollider);
    EXPECT_FALSE(own->IsTrigger());
    // The first of these reports meets a new obstacle and sets the counter to 0, so the hundredth
    // brings it to 99. The single report after the check reaches 100 and opens the way.
    for (int i = 0; i < 100; ++i)
        report(rockCollider);
    EXPECT_FALSE(own->IsTrigger()) << "the counter starts at 0 with a new obstacle";
    report(rockCollider);
    // As a trigger the collider no longer blocks, so the player can leave the rock, and the
    // flicker shows for as long as that lasts.
    EXPECT_TRUE(own->IsTrigger());
    EXPECT_TRUE(renderer->GetMaterial().IsKeywordEnabled(platform::Material::FLICKER_ON));
    // 66 frames are 1.1 s, just past the one second of passing through.
    Frames(66);
    EXPECT_FALSE(own->IsTrigger());
    EXPECT_FALSE(renderer->GetMaterial().IsKeywordEnabled(platform::Material::FLICKER_ON));
    // An obstacle that does not hold the player's centre is no trap.
    for (int i = 0; i < 200; ++i)
        report(otherCollider);
    EXPECT_FALSE(own->IsTrigger());
}

TEST_F(PlayerMoveTest, WithoutAMapTheMovementStops) {
    // Removes earlier messages, so a match below must come from this object.
    platform::Log::Instance().Clear();
    // Hung below the level and not below the map, so the movement script finds no map above it.
    GameObject& p = levelObject->CreateChild("Stray");
    p.AddComponent<PlayerMove>();
    Frames(1);
    EXPECT_TRUE(
        platform::Log::Instance().Contains("PlayerMove must be attached to an object that contains the map"));
}

}  // namespace
}  // namespace rv::test
