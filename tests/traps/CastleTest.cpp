// The castle: its danger zones' warning and strike, the ring of arrows and who they hurt, and
// the map import's zone setup.
#include <gtest/gtest.h>

#include <cmath>

#include "npc/CreatureScene.h"
#include "npc/NPCMove.h"
#include "npc/NPCWatch.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "traps/CastleArrow.h"
#include "traps/CastleAttack.h"
#include "traps/CastleDangerZone.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;

// A target that, once hurt, leaves the world at once: its contacts end while the zone is
// still hurting the others.
class FragileTarget : public platform::ComponentOf<FragileTarget>, public NPCTarget {
public:
    int GetLevel() const override { return 2; }
    platform::Vec3 GetPosition() const override { return Owner().Position(); }
    bool IsUntouchable() const override { return false; }
    bool IsPlayer() const override { return false; }
    bool IsBoss() const override { return false; }
    void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
    bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
    void TakeDamage(int, NPCTarget*) override {
        ++*hits;
        Owner().SetActive(false);
    }
    void Freeze(float) override {}
    int* hits = nullptr;
};

class CastleTest : public CreatureScene {
protected:
    // A square zone of side 6 round `at`, with a warning sprite.
    CastleDangerZone& Zone(Vec2 at, int coolDownTime, int damage) {
        GameObject& o = S().CreateObject("Zone");
        o.SetPosition(at);
        o.AddComponent<platform::PolygonCollider>(
             std::vector<Vec2>{{-3.0f, -3.0f}, {3.0f, -3.0f}, {3.0f, 3.0f}, {-3.0f, 3.0f}})
            .SetTrigger(true);
        GameObject& warning = S().CreateObject("Warning");
        warning.AddComponent<platform::SpriteRenderer>();
        auto& zone = o.AddComponent<CastleDangerZone>();
        zone.sprite = warning;
        zone.coolDownTime = coolDownTime;
        zone.damageAtAttack = damage;
        return zone;
    }
    // The player with a moving body, as in a level.
    ScenePlayer& BodyPlayer(Vec2 at) {
        ScenePlayer& p = Player(at, 2);
        p.Owner().AddComponent<platform::Rigidbody>();
        return p;
    }
    static float Alpha(const CastleDangerZone& zone) {
        return zone.sprite.Get()->GetComponent<platform::SpriteRenderer>()->GetMaterial().color.a;
    }
};

// coolDownTime 3: no pause (3 - 4 < 0), a 4-second fade-in, the strike, and again.
TEST_F(CastleTest, AZoneWarnsForFourSecondsThenStrikesWhatIsInside) {
    ScenePlayer& player = BodyPlayer({10.0f, -10.0f});
    CastleDangerZone& zone = Zone({10.0f, -10.0f}, 3, 2);
    Frames(1);
    EXPECT_FLOAT_EQ(zone.PauseLength(), 0.0f);
    Seconds(2.0f);
    EXPECT_NEAR(Alpha(zone), 0.5f, 0.02f);
    EXPECT_EQ(player.hits, 0);
    Seconds(1.9f);
    EXPECT_EQ(player.hits, 0);
    Seconds(0.2f);
    EXPECT_EQ(player.hits, 1);
    EXPECT_EQ(player.damageTaken, 2);
    EXPECT_EQ(player.lastSource, nullptr);
    // Back to clear, and the next warning already fading in.
    EXPECT_LT(Alpha(zone), 0.05f);
    Seconds(4.0f);
    EXPECT_EQ(player.hits, 2);
    // Out of the zone, out of harm.
    player.Owner().SetPosition(Vec2(30.0f, -10.0f));
    Seconds(4.0f);
    EXPECT_EQ(player.hits, 2);
}

// The warning stays clear through the pause even when its renderer is given a fresh material,
// as the player's size steps do to every tile layer.
TEST_F(CastleTest, TheWarningStaysClearThroughThePauseWhateverMaterialItIsGiven) {
    CastleDangerZone& zone = Zone({10.0f, -10.0f}, 10, 2);
    Frames(1);
    ASSERT_GT(zone.coolDownTimer, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(zone), 0.0f);
    zone.sprite->GetComponent<platform::SpriteRenderer>()->SetSharedMaterial(
        std::make_shared<platform::Material>());
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(zone), 0.0f);
}

TEST_F(CastleTest, APauseIsTheCoolDownLessTheFadeOrRandomFromTwentyToTwentyNine) {
    CastleDangerZone& zone = Zone({10.0f, -10.0f}, 10, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(zone.PauseLength(), 6.0f);
    zone.coolDownTime = 0;
    for (int i = 0; i < 50; ++i) {
        const float pause = zone.PauseLength();
        EXPECT_GE(pause, 20.0f);
        EXPECT_LE(pause, 29.0f);
        EXPECT_EQ(pause, std::floor(pause));
    }
}

// Every target inside is hurt once, even when each one hurt leaves the world on the spot.
TEST_F(CastleTest, AStrikeHurtsEveryTargetOnceWhileTheyLeave) {
    CastleDangerZone& zone = Zone({10.0f, -10.0f}, 3, 5);
    int hits = 0;
    for (float x : {8.0f, 10.0f, 12.0f}) {
        GameObject& o = S().CreateObject("Fragile");
        o.SetPosition(Vec2(x, -10.0f));
        o.AddComponent<platform::Rigidbody>();
        o.AddComponent<platform::CircleCollider>(0.3f);
        o.AddComponent<FragileTarget>().hits = &hits;
    }
    Seconds(1.0f);
    ASSERT_EQ(zone.Targets().size(), 3u);
    Seconds(3.2f);
    EXPECT_EQ(hits, 3);
    EXPECT_TRUE(zone.Targets().empty());
}

// The castle's ring: 180 arrows from one point inside its own zone. They pass each other, the
// castle and the zone; each stops at the first other thing it touches, hurting the player and
// creatures up to level 3.
TEST_F(CastleTest, TheCastlesArrowsFlyOutThroughEachOtherAndHurtThePlayerAndSmallCreatures) {
    GameObject& arrow = S().CreateObject("Arrow");
    arrow.AddComponent<platform::SpriteRenderer>();
    arrow.AddComponent<platform::CircleCollider>(0.05f).SetTrigger(true);
    arrow.SetTemplate(true);
    GameObject& castleObject = S().CreateObject("Castle");
    castleObject.SetPosition(Vec2(25.0f, -25.0f));
    castleObject.AddComponent<platform::CircleCollider>(1.0f).SetTrigger(true);
    auto& castle = castleObject.AddComponent<CastleAttack>();
    castle.protoArrow = arrow;
    Zone({25.0f, -25.0f}, 3, 0);
    level->size = {50.0f, 50.0f};
    ScenePlayer& player = BodyPlayer({25.0f, -20.0f});  // 5 units up: angle 0
    // Walking tiny loops: a creature whose path ends is taken away.
    NPC& small =
        Creature("AntNPC", "Small", 3, {{20.0f, -25.0f}, {20.0f, -25.05f}});  // 5 units west: angle 90
    NPC& big =
        Creature("LizardNPC", "Big", 4, {{30.0f, -25.0f}, {30.0f, -25.05f}});  // 5 units east: angle 270
    small.Move().isCyclic = true;
    big.Move().isCyclic = true;
    const platform::Handle<NPC> smallHandle(small);
    const platform::Handle<NPC> bigHandle(big);
    Frames(1);
    castle.Attack();
    Frames(1);
    EXPECT_EQ(S().FindObjectsOfType<CastleArrow>().size(), 180u);
    Seconds(0.3f);
    // 3 units out: all still flying.
    EXPECT_EQ(S().FindObjectsOfType<CastleArrow>().size(), 180u);
    Seconds(0.4f);
    EXPECT_GE(player.hits, 1);
    EXPECT_EQ(player.lastSource != nullptr, true);
    ASSERT_TRUE(bigHandle);
    EXPECT_TRUE(!smallHandle || smallHandle->GetNPCData().isDying) << "a level-3 creature is hurt";
    EXPECT_FALSE(bigHandle->GetNPCData().isDying) << "a level-4 one is not";
    const size_t flying = S().FindObjectsOfType<CastleArrow>().size();
    EXPECT_LT(flying, 180u) << "those that met something stopped";
    EXPECT_GT(flying, 160u);
    // All of them gone once they reach 22 units out.
    Seconds(2.0f);
    EXPECT_TRUE(S().FindObjectsOfType<CastleArrow>().empty());
}

// A creature that watches "CastleArrows" sees the flying arrows; one that does not, does not.
TEST_F(CastleTest, ACreatureWatchingCastleArrowsSeesThemFlyBy) {
    for (const bool watching : {true, false}) {
        SCOPED_TRACE(watching ? "watching" : "not watching");
        RestartEngine();
        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<SceneLevel>();
        level->size = {50.0f, 50.0f};
        // As the trap template has it: the arrow template carries its flight, switched off.
        GameObject& arrow = S().CreateObject("Arrow");
        arrow.AddComponent<platform::SpriteRenderer>();
        arrow.AddComponent<platform::CircleCollider>(0.05f).SetTrigger(true);
        arrow.AddComponent<CastleArrow>().SetEnabled(false);
        arrow.SetTemplate(true);
        GameObject& castleObject = S().CreateObject("Castle");
        castleObject.SetPosition(Vec2(25.0f, -25.0f));
        auto& castle = castleObject.AddComponent<CastleAttack>();
        castle.protoArrow = arrow;
        // Four units east, too big to be hurt by them.
        NPC& lizard = Creature("LizardNPC", "Lizard", 4, {{29.0f, -25.0f}, {29.0f, -25.05f}});
        lizard.Move().isCyclic = true;
        if (watching) {
            NPCWatch::Structures structures;
            structures.castleArrows.push_back(&arrow);
            ASSERT_EQ(NPCWatch::Watch(lizard, NPCWatch::CASTLE_ARROWS, nullptr, {}, structures), 1u);
        }
        Frames(1);
        castle.Attack();
        // Three units out, the nearest of the ring about a unit from the lizard.
        Seconds(0.3f);
        size_t seen = 0;
        for (const auto& t : lizard.TargetsInViewRange())
            seen += dynamic_cast<CastleArrow*>(t.Get()) != nullptr ? 1 : 0;
        if (watching)
            EXPECT_GT(seen, 0u);
        else
            EXPECT_EQ(seen, 0u);
        EXPECT_EQ(seen, lizard.TargetsInViewRange().size());
    }
}

}  // namespace
}  // namespace rv::test
