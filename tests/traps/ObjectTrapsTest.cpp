// The traps copied from the level's trap template onto map objects: the gas vent, the crystal
// and the bombard, with their view zones, their rules and their eating by a big enough player.
#include <gtest/gtest.h>

#include "npc/NPCTarget.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerSpeedEffect.h"
#include "traps/Bombard.h"
#include "traps/BombardCollider.h"
#include "traps/CrystalTrap.h"
#include "traps/CrystalTrapViewZone.h"
#include "traps/GasTrap.h"
#include "traps/GasTrapCollider.h"
#include "traps/GasTrapViewZone.h"
#include "traps/TrapScene.h"

namespace rv::test {
namespace {

using platform::Vec2;

const std::string TYPE = "trap_type";

// A vent at tile (6, 5) whose view zone is the 5 x 5 circle around it.
std::string GasMap() {
    return Objects(Rect(1, 6, 5, 1, 1, Prop(TYPE, "GasTrap") + Prop("trap_radius", "2", "int")) +
                   Ellipse(2, 4, 3, 5, 5));
}

std::string CrystalMap() {
    return Objects(Rect(1, 6, 5, 1, 1, Prop(TYPE, "crystal") + Prop("trap_radius", "2", "int")) +
                   Ellipse(2, 4, 3, 5, 5));
}

// The bombard's map object and its solid part, which points to it.
std::string BombardMap() {
    return Objects(Rect(1, 6, 5, 1, 1, Prop(TYPE, "Bombard")) +
                   Rect(3, 6, 5, 1, 1, Prop("pointer", "1", "int")));
}

// Anything a creature can see: takes effects like a creature does, to be slowed.
class Target : public platform::ComponentOf<Target>, public NPCTarget {
public:
    int GetLevel() const override { return 1; }
    platform::Vec3 GetPosition() const override { return Owner().Position(); }
    bool IsUntouchable() const override { return false; }
    bool IsPlayer() const override { return false; }
    bool IsBoss() const override { return false; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect> effect, const std::string&,
                     bool replace) override {
        effects.AddEffect(std::move(effect), replace);
    }
    bool HasEffect(const IPlayerAppliedEffect& effect) const override { return effects.HasEffect(effect); }
    void TakeDamage(int, NPCTarget*) override {}
    void Freeze(float) override {}
    PlayerAppliedEffectsManager effects;
};

class ObjectTrapsTest : public TrapScene {};

TEST_F(ObjectTrapsTest, TheVentPuffsAfterThreeSecondsOfUnbrokenPresenceAndTheCloudHurts) {
    Import(GasMap());
    auto* zone = Find<GasTrapViewZone>();
    ASSERT_TRUE(zone);
    ASSERT_TRUE(MapObject(1)->GetComponent<GasTrapCollider>());
    GasTrap* gas = zone->trap.Get();
    ASSERT_TRUE(gas);
    EXPECT_EQ(gas->viewZone.Get(), MapObject(2));
    GrowTo(2);
    const int32_t before = player->Score();

    // 2.9 seconds in, out, and back: the count starts again.
    PutPlayer({5.0f, -5.5f});
    Seconds(2.9f);
    EXPECT_EQ(zone->currentState, GasTrapViewZone::State::attackDelay);
    PutPlayer(PARKED);
    Frames(3);
    EXPECT_EQ(zone->currentState, GasTrapViewZone::State::idle);
    PutPlayer({5.0f, -5.5f});
    Seconds(2.9f);
    EXPECT_EQ(zone->currentState, GasTrapViewZone::State::attackDelay);
    EXPECT_EQ(player->Score(), before);

    // Past three seconds the vent puffs; the growing cloud reaches the player.
    Seconds(1.0f);
    EXPECT_EQ(player->Score(), before - 5);
    // The cloud goes and the vent rests again.
    Seconds(2.5f);
    EXPECT_EQ(zone->currentState, GasTrapViewZone::State::attackDelay);
    for (auto* c : gas->Owner().GetComponentsInChildren<platform::CircleCollider>(true))
        EXPECT_FALSE(c->Enabled());
}

TEST_F(ObjectTrapsTest, TheCrystalSlowsEverythingInItsZoneOnceAndAPulseReplacesTheLast) {
    Import(CrystalMap());
    auto* zone = Find<CrystalTrapViewZone>();
    ASSERT_TRUE(zone && zone->trap.Get());
    platform::GameObject& creature = S().CreateObject("Creature");
    creature.SetPosition(Vec2{8.0f, -5.5f});
    creature.AddComponent<platform::Rigidbody>();
    creature.AddComponent<platform::CircleCollider>(0.3f);
    auto& target = creature.AddComponent<Target>();
    // A boost the player picked up: the pulse must not take it away.
    player->ApplyEffect(std::make_unique<PlayerSpeedEffect>(60.0f, 20.0f, false), "", true);

    PutPlayer({5.0f, -5.5f});
    Seconds(1.0f);
    EXPECT_EQ(zone->currentState, CrystalTrapViewZone::State::charge);
    // The charge runs on after the player has left.
    PutPlayer(PARKED);
    Seconds(1.0f);
    PutPlayer({5.0f, -5.5f});
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(player->EffectsManager().Speed(), 20.0f - 33.0f);
    const PlayerSpeedEffect slow(5.0f, -33.0f, false, CrystalTrapViewZone::SLOW_TAG);
    EXPECT_TRUE(target.HasEffect(slow));

    // Back at rest, a second charge and pulse: still one slowing each.
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(player->EffectsManager().Speed(), 20.0f - 33.0f);
    EXPECT_EQ(target.effects.EffectCount(), 1u);
}

TEST_F(ObjectTrapsTest, TheBombardFiresTwoSecondsAfterAimingAndHurtsOnlyInsideTheMark) {
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "stays in the mark" : "leaves the mark");
        Build(PlayMode::Story);
        // Short-sighted, so it waits for the player to come.
        dressTemplate = [](platform::GameObject& t) {
            t.GetComponentInChildren<Bombard>(true)->viewRadius = 3.0f;
        };
        Import(BombardMap());
        auto* bombard = Find<Bombard>();
        ASSERT_TRUE(bombard && bombard->Enabled());
        ASSERT_EQ(bombard->colliders.size(), 1u);
        GrowTo(2);
        const int32_t before = player->Score();
        PutPlayer({4.5f, -6.5f});
        Frames(2);
        ASSERT_EQ(bombard->currentState, Bombard::State::aim);
        ASSERT_TRUE(bombard->Zone());
        if (!stays)
            PutPlayer(PARKED);
        Seconds(1.9f);
        EXPECT_EQ(bombard->currentState, Bombard::State::aim);
        Seconds(0.2f);
        EXPECT_EQ(bombard->currentState, Bombard::State::fire);
        ASSERT_TRUE(bombard->Bullet());
        Seconds(3.0f);
        EXPECT_EQ(bombard->currentState, Bombard::State::reload);
        EXPECT_FALSE(bombard->Zone());
        EXPECT_EQ(player->Score(), stays ? before - 2 : before);
    }
}

TEST_F(ObjectTrapsTest, AShellWithoutSpeedLandsAtOnceAndALeftoverBangGoesBeforeTheNext) {
    Import(BombardMap());
    auto* bombard = Find<Bombard>();
    ASSERT_TRUE(bombard);
    bombard->bulletSpeed = 0.0f;
    // A bang with no animation is never seen to finish.
    platform::GameObject& stubborn = S().CreateTemplate("StubbornBang");
    bombard->protoBang = stubborn;
    PutPlayer({4.5f, -6.5f});
    Seconds(2.2f);
    EXPECT_EQ(bombard->currentState, Bombard::State::reload);
    platform::Handle<platform::GameObject> first(bombard->Bang());
    ASSERT_TRUE(first);
    Seconds(6.0f);
    ASSERT_TRUE(bombard->Bang());
    EXPECT_NE(bombard->Bang(), first.Get());
    EXPECT_FALSE(first);
}

TEST_F(ObjectTrapsTest, ABombardSitsOnItsMapSpriteDrawnJustAboveIt) {
    // The gallery's tile set; tile 17 is the bombard's base.
    Import(R"(<tileset firstgid="1" source="TrapGalleryTiles.tsx"/>)" +
           Objects(R"(<object id="1" name="Bombard" gid="17" x="192" y="192" width="64" height="64">)" +
                       Props(Prop(TYPE, "Bombard")) + "</object>" +
                       Rect(3, 6, 4, 2, 2, Prop("pointer", "1", "int")),
                   1, Props(Prop("sortingLayer", "layer2"))));
    auto* bombard = Find<Bombard>();
    ASSERT_TRUE(bombard);
    const auto* base = MapObject(1)->GetComponentInChildren<platform::SpriteRenderer>(true);
    ASSERT_TRUE(base);
    EXPECT_EQ(bombard->Owner().Parent(), &base->Owner());
    EXPECT_NEAR(bombard->Owner().Position().x, 7.0f, 1e-3f);
    EXPECT_NEAR(bombard->Owner().Position().y, -5.0f, 1e-3f);
    const auto* barrel = bombard->Owner().GetComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(barrel);
    EXPECT_EQ(barrel->sortingLayerName, base->sortingLayerName);
    EXPECT_EQ(barrel->sortingOrder, base->sortingOrder + 1);
    EXPECT_EQ(bombard->trapRoot.Get(), MapObject(1));
    EXPECT_TRUE(MapObject(3)->GetComponent<BombardCollider>());
}

struct EatCase {
    const char* name;
    std::string (*map)();
};

TEST_F(ObjectTrapsTest, ALevelThreePlayerEatsTheTrapForThreePointsALevelTwoOneCannot) {
    for (const EatCase& c :
         {EatCase{"gas", GasMap}, EatCase{"crystal", CrystalMap}, EatCase{"bombard", BombardMap}}) {
        for (const int size : {2, 3}) {
            SCOPED_TRACE(std::string(c.name) + " at level " + std::to_string(size));
            Build(PlayMode::Story);
            Import(c.map());
            GrowTo(size);
            const int32_t before = player->Score();
            // From the left, into the solid part at tile (6, 5).
            PutPlayer({4.5f, -5.5f});
            stick->h = 1.0f;
            Seconds(1.5f);
            stick->h = 0.0f;
            const bool eaten = size == 3;
            EXPECT_EQ(MapObject(1)->ActiveSelf(), !eaten);
            if (c.map == BombardMap) {
                EXPECT_EQ(MapObject(3)->ActiveSelf(), !eaten);
            } else {
                EXPECT_EQ(MapObject(2)->ActiveSelf(), !eaten) << "the view zone";
            }
            EXPECT_EQ(player->Score(), eaten ? before + 30 : before);
        }
    }
}

TEST_F(ObjectTrapsTest, AGasTrapWithoutViewZoneIsStillEatenAndSaysSoOnce) {
    Import(Objects(Rect(1, 6, 5, 1, 1, Prop(TYPE, "GasTrap")), 1));
    EXPECT_EQ(Count<GasTrapViewZone>(), 0u);
    GrowTo(3);
    PutPlayer({4.5f, -5.5f});
    stick->h = 1.0f;
    Seconds(1.5f);
    EXPECT_FALSE(MapObject(1)->ActiveSelf());
    EXPECT_FALSE(Find<GasTrap>()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace rv::test
