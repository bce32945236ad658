// The traps made on layers: the end gate (an object layer), the rockfall and the mob chain
// (group layers), with the chain's creatures and how the player and its abilities meet them.
#include <gtest/gtest.h>

#include <functional>

#include "fx/EatableFlag.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "player/IPlayerCarrier.h"
#include "player/PlayerAbilityArea.h"
#include "player/PlayerFireAbility.h"
#include "traps/CrystalTrap.h"
#include "traps/EndGame.h"
#include "traps/GasTrap.h"
#include "traps/MobChain.h"
#include "traps/MobChainMob.h"
#include "traps/Rockfall.h"
#include "traps/TrapScene.h"

namespace rv::test {
namespace {

const std::string TYPE = "trap_type";

std::string EmptyTiles(int id, const std::string& name) {
    std::string zeros;
    for (int i = 0; i < 80; ++i)
        zeros += i ? ",0" : "0";
    return R"(<layer id=")" + std::to_string(id) + R"(" name=")" + name +
           R"(" width="10" height="8"><data encoding="csv">)" + zeros + "</data></layer>";
}

// A dino, a giant and a pass mob on one chain, each with the tile layer that draws it.
std::string Chain() {
    std::string mobs;
    const char* kinds[] = {"dino", "giant", "pass"};
    for (int i = 0; i < 3; ++i)
        mobs += Rect(10 + i, 2.0f + 3.0f * float(i), 2, 1, 1,
                     Prop("npcType", kinds[i]) + Prop("tileset", std::string(kinds[i]) + "0"));
    return R"(<group id="1" name="Chain">)" + Props(Prop(TYPE, "mobchain")) + EmptyTiles(2, "dino0") +
           EmptyTiles(3, "giant0") + EmptyTiles(4, "pass0") + Objects(mobs, 5) + "</group>";
}

// An ability's object that carries the player, as a fireball does.
class Carrier : public platform::ComponentOf<Carrier>, public IPlayerCarrier {
public:
    Player* CarriedPlayer() const override { return player.Get(); }
    platform::Handle<Player> player;
};

class LayerTrapsTest : public TrapScene {
protected:
    MobChainMob* Mob(int id) { return MapObject(id) ? MapObject(id)->GetComponent<MobChainMob>() : nullptr; }
    // Walks the player from the left into the mob at tile (x, 2).
    void Bump(float x) {
        PutPlayer({x - 1.0f, -2.5f});
        stick->h = 1.0f;
        Seconds(1.0f);
        stick->h = 0.0f;
    }
};

TEST_F(LayerTrapsTest, TheGateOpensOnlyForAPlayerAtTheMaximumScoreAndWearsItsMarkerOnItsLargestCircle) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "at the maximum" : "below it");
        Build(PlayMode::Story);
        Import(R"(<objectgroup id="1" name="Gate">)" + Props(Prop(TYPE, "EndGame")) + Rect(1, 4, 1, 2, 6) +
               Ellipse(2, 4, 3, 2, 2) + Ellipse(3, 4, 1, 1, 1) + "</objectgroup>");
        auto* gate = Find<EndGame>();
        ASSERT_TRUE(gate);
        EatableFlag* marker = EatableFlag::Of(gate->Owner());
        ASSERT_TRUE(marker);
        EXPECT_NEAR(marker->Owner().Position().x, 5.0f, 1e-3f);
        EXPECT_NEAR(marker->Owner().Position().y, -4.0f, 1e-3f);
        player->ApplyPoints(full ? 173 : 172);
        PutPlayer({2.5f, -4.0f});
        stick->h = 1.0f;
        Seconds(1.5f);
        EXPECT_EQ(Find<EndGame>() != nullptr, !full);
    }
}

TEST_F(LayerTrapsTest, TheRockfallCopiesItselfAboveFallsWhenStartedWrapsAndHitsHard) {
    Import(R"(<group id="1" name="Rocks">)" + Props(Prop(TYPE, "rockfall")) + EmptyTiles(2, "RockTiles") +
           Objects(Rect(1, 4, 4, 1, 1), 3) + "</group>");
    ASSERT_EQ(Count<Rockfall>(), 2u);
    Rockfall* band = nullptr;
    for (Rockfall* r : E().FindObjectsOfType<Rockfall>(true))
        if (r->IsParent)
            band = r;
    ASSERT_TRUE(band);
    EXPECT_FALSE(band->Enabled());
    platform::GameObject& copy = band->Owner().Child(band->Owner().ChildCount() - 1);
    ASSERT_TRUE(copy.GetComponent<Rockfall>());
    EXPECT_FLOAT_EQ(copy.LocalPosition().y, band->height);

    Rockfall::StartBands(E());
    EXPECT_TRUE(band->Enabled());
    EXPECT_FALSE(copy.GetComponent<Rockfall>()->Enabled());
    Seconds(1.0f);
    EXPECT_NEAR(band->Owner().LocalPosition().y, -1.0f, 0.05f);
    band->Owner().SetLocalPosition({0.0f, -band->height - 0.01f, 0.0f});
    Frames(1);
    EXPECT_NEAR(band->Owner().LocalPosition().y, -0.01f, 1e-3f);

    // The rock is back near tile (4, 4); a player there takes 20.
    GrowTo(5);
    const int32_t before = player->Score();
    PutPlayer({4.5f, -4.5f});
    Frames(3);
    EXPECT_EQ(player->Score(), before - 50);
}

TEST_F(LayerTrapsTest, AChainSegmentAtTheTopMakesOneFollowerAndTheConveyorNeverStops) {
    Import(Chain());
    ASSERT_EQ(Count<MobChain>(), 1u);
    MobChain* first = Find<MobChain>();
    EXPECT_FALSE(first->Enabled());
    MobChain::StartChains(E());
    Frames(2);
    ASSERT_EQ(Count<MobChain>(), 2u);
    ASSERT_TRUE(first->next.Get());
    platform::Handle<platform::GameObject> second = first->next;
    EXPECT_NEAR(second->LocalPosition().y, -first->height + 0.02f, 0.05f);
    Frames(5);
    EXPECT_EQ(Count<MobChain>(), 2u) << "exactly one follower";

    // Segment after segment reaches the top: each time one more comes from the one before it.
    platform::Handle<platform::GameObject> top = second;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(top);
        top->SetLocalPosition({0.0f, -0.001f, 0.0f});
        Frames(2);
        MobChain* segment = top->GetComponent<MobChain>();
        ASSERT_TRUE(segment->next.Get());
        EXPECT_FALSE(segment->next->GetComponent<MobChain>()->next.Get());
        top = segment->next;
    }
    EXPECT_LE(Count<MobChain>(), 3u);
}

TEST_F(LayerTrapsTest, ChainMobsBiteSmallPlayersAndAreEatenByBigOnes) {
    struct Case {
        int id;
        int level;
        int change;
        bool gone;
    } cases[] = {
        {10, 3, -10, false},  // a dino bites 4 below level 4
        {10, 4, 50, true},    // and is eaten for 5 from it
        {11, 1, -5, false},   // a giant bites 2 below level 2
        {11, 2, 20, true},    // and is eaten for 2 from it
        {12, 1, 0, false},    // a pass mob lets a level 1 player be
        {12, 2, 0, true},     // and steps aside from level 2, never hurting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mob " + std::to_string(c.id) + " at level " + std::to_string(c.level));
        Build(PlayMode::Story);
        Import(Chain());
        MobChainMob* mob = Mob(c.id);
        ASSERT_TRUE(mob);
        platform::Handle<platform::GameObject> tiles = mob->TileObject;
        ASSERT_TRUE(tiles);
        GrowTo(c.level);
        const int32_t before = player->Score();
        Bump(2.0f + 3.0f * float(c.id - 10));
        EXPECT_EQ(player->Score(), before + c.change);
        EXPECT_EQ(Mob(c.id) == nullptr, c.gone);
        EXPECT_EQ(!tiles, c.gone);
    }
}

TEST_F(LayerTrapsTest, AnEatenMobIsOutOfPlayAtOnceAndCannotBeEatenTwice) {
    Import(Chain());
    GrowTo(4);
    const int32_t before = player->Score();
    MobChainMob* dino = Mob(10);
    ASSERT_TRUE(dino);
    EXPECT_TRUE(dino->OnCollisionWithPlayer(*player, true));
    EXPECT_FALSE(dino->ThisCollider->Enabled());
    // Still there until the frame ends: a second step meets nothing.
    EXPECT_FALSE(dino->OnCollisionWithPlayer(*player, true));
    EXPECT_EQ(player->Score(), before + 50);
}

TEST_F(LayerTrapsTest, AnAbilityCarryingThePlayerMeetsTheMobsForIt) {
    Import(Chain());
    GrowTo(2);
    const int32_t before = player->Score();
    platform::GameObject& fireball = S().CreateObject("Fireball");
    fireball.SetPosition(platform::Vec2{4.0f, -2.5f});
    auto& body = fireball.AddComponent<platform::Rigidbody>();
    fireball.AddComponent<platform::CircleCollider>(0.3f);
    fireball.AddComponent<Carrier>().player = *player;
    body.SetVelocity({3.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_FALSE(Mob(11)) << "the giant is eaten";
    EXPECT_EQ(player->Score(), before + 20);
}

// The player's abilities meet a mob for the player, as the game makes them: a fireball's
// trigger on a body of its own, a bite's trigger box on the player's body. They eat what the
// player could and never take a bite for it; only the player's own body is bitten.
TEST_F(LayerTrapsTest, AnAbilityTouchingAMobTooBigToEatCostsItsPlayerNothing) {
    enum class By { body, fireball, bite, solid };
    struct Case {
        const char* name;
        By by;
        int id;
        int level;
        int change;
        bool gone;
    } cases[] = {
        {"the body bumps a dino", By::body, 10, 3, -10, false},
        {"a fireball meets a dino", By::fireball, 10, 3, 0, false},
        {"a bite meets a dino", By::bite, 10, 3, 0, false},
        {"an ability's solid body meets a dino", By::solid, 10, 3, 0, false},
        {"a fireball eats a giant", By::fireball, 11, 2, 20, true},
        {"a bite eats a dino", By::bite, 10, 4, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(PlayMode::Story);
        Import(Chain());
        ASSERT_TRUE(Mob(c.id));
        GrowTo(c.level);
        const int32_t before = player->Score();
        const platform::Vec2 mob{2.5f + 3.0f * float(c.id - 10), -2.5f};
        switch (c.by) {
            case By::body:
                Bump(mob.x - 0.5f);
                break;
            case By::fireball: {
                platform::GameObject& ball = S().CreateObject("Fireball");
                ball.SetPosition(mob - platform::Vec2{1.5f, 0.0f});
                ball.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Dynamic);
                ball.AddComponent<platform::CircleCollider>(0.3f).SetTrigger(true);
                auto& fire = ball.AddComponent<PlayerFireAbility>();
                fire.player = *player;
                fire.target = mob + platform::Vec2{3.0f, 0.0f};
                fire.fireSpeed = 3.0f;
                Seconds(1.0f);
                break;
            }
            case By::solid: {
                platform::GameObject& ball = S().CreateObject("Carrier");
                ball.SetPosition(mob - platform::Vec2{1.5f, 0.0f});
                ball.AddComponent<platform::Rigidbody>().SetVelocity({3.0f, 0.0f});
                ball.AddComponent<platform::CircleCollider>(0.3f);
                ball.AddComponent<Carrier>().player = *player;
                Seconds(1.0f);
                break;
            }
            case By::bite: {
                // Two units ahead of the body, laid over the mob; the body stays clear of it.
                platform::GameObject& area = PlayerObject().CreateChild("AbilityArea");
                auto& box = area.AddComponent<platform::BoxCollider>(platform::Vec2{1.0f, 1.0f});
                box.SetTrigger(true);
                box.SetOffset({2.0f, 0.0f});
                area.AddComponent<PlayerAbilityArea>();
                const platform::Vec2 ahead =
                    PlayerObject().TransformPoint({2.0f, 0.0f}) - PlayerObject().Position().XY();
                PutPlayer(mob - ahead);
                Seconds(0.5f);
                break;
            }
        }
        EXPECT_EQ(player->Score(), before + c.change);
        EXPECT_EQ(Mob(c.id) == nullptr, c.gone);
    }
}

// A trap short of a part says so in one line and still works: a gate with no circle opens, a
// mob whose marker is gone still bites, a vent or a crystal with no view zone is still eaten.
TEST_F(LayerTrapsTest, ATrapMissingAPartLogsItOnceAndWorksOn) {
    struct Case {
        const char* name;
        std::string map;
        const char* line;
        int level;
        std::function<void()> setUp;  // after the import
        std::function<void()> play;
        std::function<void()> check;
    };
    int32_t before = 0;
    // From the left into the solid part at tile (6, 5).
    auto intoTheTrap = [&] {
        PutPlayer({4.5f, -5.5f});
        stick->h = 1.0f;
        Seconds(1.5f);
        stick->h = 0.0f;
    };
    const std::string gas = Prop(TYPE, "GasTrap");
    const std::string crystal = Prop(TYPE, "crystal");
    const Case cases[] = {
        {"a gate with no circle",
         R"(<objectgroup id="1" name="Gate">)" + Props(Prop(TYPE, "EndGame")) + Rect(1, 4, 1, 2, 6) +
             "</objectgroup>",
         "EndGame: no circle collider or marker, the gate shows no marker", 1, [] {},
         [&] {
             player->ApplyPoints(173);
             PutPlayer({2.5f, -4.0f});
             stick->h = 1.0f;
             Seconds(1.5f);
             stick->h = 0.0f;
         },
         [&] { EXPECT_EQ(Find<EndGame>(), nullptr) << "it opened"; }},
        {"a dino without its marker", Chain(), "MobChainMob: a dino has no eatable marker", 3,
         [&] {
             Frames(1);
             if (EatableFlag* flag = EatableFlag::Of(*MapObject(10)))
                 E().Destroy(flag->Owner());
         },
         [&] { Bump(2.0f); },
         [&] {
             EXPECT_EQ(player->Score(), before - 10) << "it still bites";
             EXPECT_TRUE(Mob(10));
         }},
        {"a vent with no view zone", Objects(Rect(1, 6, 5, 1, 1, gas), 1), "has no view zone", 3, [] {},
         intoTheTrap,
         [&] {
             EXPECT_FALSE(MapObject(1)->ActiveSelf()) << "it was eaten";
             EXPECT_EQ(player->Score(), before + 30);
         }},
        {"a crystal with no view zone", Objects(Rect(1, 6, 5, 1, 1, crystal), 1), "has no view zone", 3,
         [] {}, intoTheTrap,
         [&] {
             EXPECT_FALSE(MapObject(1)->ActiveSelf()) << "it was eaten";
             EXPECT_EQ(player->Score(), before + 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(PlayMode::Story);
        platform::Log::Instance().Clear();
        Import(c.map);
        GrowTo(c.level);
        c.setUp();
        before = player->Score();
        c.play();
        c.check();
        EXPECT_EQ(platform::Log::Instance().Count(c.line), 1u) << c.line;
        EXPECT_EQ(platform::Log::Instance().ErrorCount(), 0u);
    }
}

TEST_F(LayerTrapsTest, DinosAndGiantsShowTheirMarkerWhileThePlayerIsTooSmall) {
    Import(Chain());
    const EatableFlag* dino = EatableFlag::Of(*MapObject(10));
    const EatableFlag* giant = EatableFlag::Of(*MapObject(11));
    ASSERT_TRUE(dino && giant);
    EXPECT_FALSE(EatableFlag::Of(*MapObject(12))) << "a pass mob has none";
    for (const int size : {1, 2, 4}) {
        GrowTo(size);
        EXPECT_EQ(dino->Owner().ActiveSelf(), size < 4) << size;
        EXPECT_EQ(giant->Owner().ActiveSelf(), size < 2) << size;
    }
}

}  // namespace
}  // namespace rv::test
