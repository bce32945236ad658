// The game's layers on the collision matrix: level-lock ranges, map colliders, the player.
#include <gtest/gtest.h>

#include <stdexcept>

#include "level/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;

namespace {

// Tests build map colliders, run the set-up, then ask the physics world which layers collide. Both
// shared objects are fetched anew on each call.
class LevelLayers : public test::EngineTest {
protected:
    Layers& L() { return Layers::GetInstance(); }
    PhysicsWorld& W() { return PhysicsWorld::Of(E()); }

    // A map collider under a holder carrying the given custom properties (none: no holder
    // properties at all).
    Collider& MapCollider(std::map<std::string, std::string> props, bool withProperties = true) {
        GameObject& holder = S().CreateObject("holder");
        if (withProperties)
            holder.AddComponent<Properties>(std::move(props));
        // The lock range sits on the parent and the collider on the child, because the set-up
        // looks for the properties one level above the collider. Empty properties count as the
        // range 0 to 0; a parent with no Properties component gives no range at all.
        GameObject& tile = holder.CreateChild("tile");
        return tile.AddComponent<BoxCollider>();
    }
    static std::map<std::string, std::string> Lock(int min, int max) {
        return {{"level_lock_min", std::to_string(min)}, {"level_lock_max", std::to_string(max)}};
    }
    // Sets the map up as the map import does, with a player of level 1.
    void SetupMap(const std::vector<Int2>& ranges, const std::vector<Collider*>& colliders) {
        // The ranges come first, since they decide which layer stands for which range; only then
        // can colliders be matched to a layer.
        L().SetupLevelLockRanges(ranges);
        L().SetupMapCollisionLayers(colliders);
        L().UpdatePlayerCollisionMask(1);
    }
    bool CreatureCollides(int level, const Collider& c) {
        // Creatures have a layer for each level, level 1 being on NPC_LAYER_MIN itself.
        return W().LayersCollide(Layers::NPC_LAYER_MIN + level - 1, c.Layer());
    }
    bool PlayerCollides(const Collider& c) { return W().LayersCollide(Layers::PLAYER_LAYER, c.Layer()); }
};

TEST_F(LevelLayers, RangeTwoToFourBlocksOnlyThoseLevels) {
    Collider& wall = MapCollider(Lock(2, 4));
    SetupMap({{2, 4}}, {&wall});
    EXPECT_EQ(wall.Layer(), Layers::MAP_LAYER_MIN);
    // Both ends of the range block: levels 2, 3 and 4 are stopped, 1 and 5 pass.
    const bool creatureBlocked[] = {false, true, true, true, false, false};
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(CreatureCollides(level, wall), creatureBlocked[level - 1]) << "creature level " << level;
        // The player keeps one layer at every level, so its row of the matrix must be worked out
        // again whenever the level changes.
        L().UpdatePlayerCollisionMask(level);
        EXPECT_EQ(PlayerCollides(wall), creatureBlocked[level - 1]) << "player level " << level;
    }
}

TEST_F(LevelLayers, TheMatrixDecidesWhoPassesThroughTheObstacle) {
    Collider& wall = MapCollider(Lock(2, 4));
    wall.Owner().SetPosition(Vec2{2.0f, 0.0f});
    SetupMap({{2, 4}}, {&wall});
    // A player of level 1 walks through; grown to level 2 it is stopped.
    GameObject& player = S().CreateObject("player");
    player.AddComponent<Rigidbody>();
    player.AddComponent<CircleCollider>(0.4f);
    ObjectLayer::Set(player, Layers::PLAYER_LAYER);
    for (int level : {1, 2}) {
        L().UpdatePlayerCollisionMask(level);
        player.SetPosition(Vec2{0.0f, 0.0f});
        auto* rb = player.GetComponent<Rigidbody>();
        // Forty steps of 0.1 would carry the player to x 4. At level 1 it gets past the wall at 2;
        // at level 2 its centre stops near 1.1, which with its radius of 0.4 puts its edge at 1.5.
        for (int i = 0; i < 40; ++i) {
            rb->MovePosition(rb->Position() + Vec2{0.1f, 0.0f});
            E().Step(0.02f);
        }
        if (level == 1)
            EXPECT_GT(player.Position().x, 3.0f);
        else
            EXPECT_NEAR(player.Position().x, 1.1f, 0.05f);
    }
}

TEST_F(LevelLayers, HolderWithoutLockPropertiesGetsTheZeroRangeThatBlocksNobody) {
    // Has properties, but no lock among them, and so falls under the range 0 to 0. Levels start at
    // 1, so none lies inside it.
    Collider& c = MapCollider({{"shakeSiblingsOnCollide", "true"}});
    SetupMap({{0, 0}}, {&c});
    EXPECT_EQ(c.Layer(), Layers::MAP_LAYER_MIN);
    for (int level = 1; level <= 6; ++level) {
        EXPECT_FALSE(CreatureCollides(level, c)) << level;
        L().UpdatePlayerCollisionMask(level);
        EXPECT_FALSE(PlayerCollides(c)) << level;
    }
}

TEST_F(LevelLayers, RangesKeepTheOrderInWhichTheyAreFirstSeen) {
    Collider& a = MapCollider(Lock(3, 5));
    Collider& b = MapCollider(Lock(1, 2));
    Collider& zero = MapCollider({});
    // The second (3, 5) adds nothing. Layers are dealt out from 17 in order of first appearance:
    // (3, 5) gets 17, (1, 2) gets 18 and (0, 0) gets 19.
    SetupMap({{3, 5}, {1, 2}, {3, 5}, {0, 0}}, {&a, &b, &zero});
    EXPECT_EQ(L().LevelLockLayers(), (std::vector<Int2>{{3, 5}, {1, 2}, {0, 0}}));
    EXPECT_EQ(a.Layer(), 17);
    EXPECT_EQ(b.Layer(), 18);
    EXPECT_EQ(zero.Layer(), 19);
    const auto lines = Log::Instance().Lines();
    const std::vector<std::string> expected{"SetupLevelLockRanges: ", "(3, 5)", "(1, 2)", "(0, 0)"};
    ASSERT_GE(lines.size(), expected.size());
    // Compares from the very first line, so nothing may be logged before the set-up; lines after
    // the fourth are not looked at.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), expected);
}

TEST_F(LevelLayers, CollidersWithoutAKnownRangeKeepTheirLayer) {
    Collider& plain = MapCollider({}, false);
    Collider& unknown = MapCollider(Lock(5, 6));
    // A layer other than 0 shows that an unlisted range leaves the layer as it was and does not
    // reset it.
    ObjectLayer::Set(unknown.Owner(), 3);
    Collider& root = S().CreateObject("root").AddComponent<BoxCollider>();
    SetupMap({{2, 4}}, {&plain, &unknown, &root});
    EXPECT_EQ(plain.Layer(), 0);
    EXPECT_EQ(unknown.Layer(), 3);
    EXPECT_EQ(root.Layer(), 0);
}

TEST_F(LevelLayers, AMapWithoutLevelLocksChangesNothing) {
    Collider& plain = MapCollider({}, false);
    SetupMap({}, {&plain});
    EXPECT_EQ(plain.Layer(), 0);
    // The player's mask was updated for level 1 too, and with no ranges that must leave every row
    // full.
    for (int a = 0; a < 32; ++a)
        EXPECT_EQ(W().CollisionMask(a), 0xffffffffu) << a;
}

TEST_F(LevelLayers, FifteenRangesFitTheSixteenthIsRefused) {
    std::vector<Int2> ranges;
    for (int i = 0; i < 15; ++i)
        ranges.push_back({i, i + 1});
    std::vector<Int2> withRepeats = ranges;
    // Sixteen entries but fifteen different ranges: the limit counts ranges after repeats are
    // dropped. They fill layers 17 to 31, so the last one, (14, 15), lands on the top map layer.
    withRepeats.push_back(ranges.front());
    EXPECT_NO_THROW(L().SetupLevelLockRanges(withRepeats));
    EXPECT_EQ(L().LevelLockLayers().size(), 15u);
    Collider& last = MapCollider(Lock(14, 15));
    L().SetupMapCollisionLayers({&last});
    EXPECT_EQ(last.Layer(), Layers::MAP_LAYER_MAX);

    ranges.push_back({20, 21});
    try {
        L().SetupLevelLockRanges(ranges);
        FAIL() << "sixteen ranges accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The map has too much collider level lock options!");
    }
    EXPECT_EQ(L().LevelLockLayers().size(), 15u) << "the set-up stops before taking the ranges";
}

TEST_F(LevelLayers, PlayerAndCreaturesCanBeSwitchedApart) {
    L().ToggleCollisionBetweenPlayerAndNPCs(false);
    // Switching off clears layers 9 to 14 in the player's row and leaves the other layers
    // colliding.
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_EQ(W().LayersCollide(Layers::PLAYER_LAYER, layer), layer < 9 || layer > 14) << layer;
    L().ToggleCollisionBetweenPlayerAndNPCs(true);
    EXPECT_EQ(W().CollisionMask(Layers::PLAYER_LAYER), 0xffffffffu);
}

}  // namespace
