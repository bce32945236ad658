// The traps that are components on their own map object: the acid pool, the acid geyser, the
// effect zones, the player detector and the fireplace's warm area.
#include <gtest/gtest.h>

#include "player/PlayerSpeedEffect.h"
#include "traps/AcidBang.h"
#include "traps/AcidTrap.h"
#include "traps/FireplaceArea.h"
#include "traps/PlayerDetector.h"
#include "traps/TrapScene.h"
#include "traps/ZoneTrap.h"

namespace rv::test {
namespace {

const std::string TYPE = "trap_type";
// Inside the 3 x 3 object at tile (2, 2).
constexpr platform::Vec2 INSIDE{3.5f, -3.5f};

std::string Zone(const std::string& kind, int time, int value) {
    return Objects(Rect(1, 2, 2, 3, 3,
                        Prop(TYPE, "zone") + Prop("effect_type", kind) +
                            Prop("effect_time", std::to_string(time), "int") +
                            Prop("effect_value", std::to_string(value), "int")));
}

class ZoneTrapsTest : public TrapScene {};

TEST_F(ZoneTrapsTest, TheAcidPoolBurnsWhileThePlayerStandsInItSpacedByTheRecovery) {
    Import(Objects(Rect(1, 2, 2, 3, 3, Prop(TYPE, "acid"))));
    auto* acid = MapObject(1)->GetComponent<AcidTrap>();
    ASSERT_TRUE(acid);
    EXPECT_TRUE(MapObject(1)->GetComponent<platform::Collider>()->IsTrigger());
    GrowTo(3);
    const int32_t before = player->Score();
    PutPlayer(INSIDE);
    Frames(3);
    EXPECT_EQ(acid->HeldPlayer(), player);
    EXPECT_EQ(player->Score(), before - 5);
    // Two seconds of recovery, then the next burn.
    Seconds(1.9f);
    EXPECT_EQ(player->Score(), before - 5);
    Seconds(0.2f);
    EXPECT_EQ(player->Score(), before - 10);
    PutPlayer(PARKED);
    Seconds(2.5f);
    EXPECT_FALSE(acid->HeldPlayer());
    EXPECT_EQ(player->Score(), before - 10);
}

TEST_F(ZoneTrapsTest, TheGeyserHurtsOnlyDuringItsBurst) {
    Import(Objects(Point(1, 3.5f, 3.5f, Prop(TYPE, "acidBang"))));
    auto* geyser = MapObject(1)->GetComponent<AcidBang>();
    ASSERT_TRUE(geyser);
    // The bang and its sound come from the trap template's bombard.
    EXPECT_TRUE(geyser->protoBang.Get());
    GrowTo(3);
    PutPlayer(INSIDE);
    int hurtIn[3] = {0, 0, 0};
    int32_t last = player->Score();
    bool sawBang = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        const AcidBang::State state = geyser->currentState;
        Frames(1);
        if (player->Score() < last)
            ++hurtIn[static_cast<int>(state)];
        last = player->Score();
        sawBang = sawBang || geyser->Bang();
        EXPECT_EQ(geyser->Bang() != nullptr, geyser->currentState == AcidBang::State::damage);
    }
    EXPECT_TRUE(sawBang);
    EXPECT_EQ(hurtIn[static_cast<int>(AcidBang::State::attack)], 0);
    EXPECT_GT(hurtIn[static_cast<int>(AcidBang::State::damage)], 0);
}

TEST_F(ZoneTrapsTest, APointsZonePaysOnEnteringAndOnLeavingEvenAfterAShortStay) {
    Import(Zone("points", 5, 4));
    auto* zone = MapObject(1)->GetComponent<ZoneTrap>();
    ASSERT_TRUE(zone);
    EXPECT_FLOAT_EQ(zone->effect_cooldown, 5.0f);
    PutPlayer(INSIDE);
    Frames(3);
    EXPECT_EQ(player->Score(), 40);
    PutPlayer(PARKED);
    Frames(3);
    EXPECT_EQ(player->Score(), 80);
    EXPECT_FALSE(zone->HeldPlayer());
}

TEST_F(ZoneTrapsTest, AZoneWithoutATimeFallsBackToFiveSecondsInsteadOfPayingEveryFrame) {
    Import(Zone("points", 0, 1));
    auto* zone = MapObject(1)->GetComponent<ZoneTrap>();
    ASSERT_TRUE(zone);
    PutPlayer(INSIDE);
    Seconds(1.0f);
    EXPECT_EQ(player->Score(), 10);
    Seconds(4.5f);
    EXPECT_EQ(player->Score(), 20);
    EXPECT_LT(player->QueuedPopups(), 3u);
}

TEST_F(ZoneTrapsTest, ASpeedZoneKeepsThePlayerFastAndLeavesALevelsPermanentSlow) {
    Import(Zone("speed", 2, 50));
    // A level's slow for the whole run, under the tag the levels use.
    player->ApplyEffect(std::make_unique<PlayerSpeedEffect>(1000.0f, -30.0f, false, "zone"), "", true);
    PutPlayer(INSIDE);
    for (int i = 0; i < 6; ++i) {
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(player->EffectsManager().Speed(), 50.0f - 30.0f) << "after " << i + 1 << " s";
    }
    PutPlayer(PARKED);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(player->EffectsManager().Speed(), -30.0f);
}

TEST_F(ZoneTrapsTest, InvulnerabilityAndLevelZonesGiveTheirEffects) {
    Import(Zone("invulnerability", 3, 0));
    PutPlayer(INSIDE);
    Frames(3);
    EXPECT_TRUE(player->IsUntouchable());

    Build(PlayMode::Story);
    Import(Zone("level", 4, 1));
    PutPlayer(INSIDE);
    SettleSize();
    EXPECT_EQ(player->Level(), 2);
}

TEST_F(ZoneTrapsTest, TheDetectorKnowsWhetherThePlayerIsInside) {
    Import(Objects(Rect(1, 2, 2, 3, 3, Prop(TYPE, "PlayerDetector") + Prop("isTrigger", "true", "bool"))));
    auto* detector = MapObject(1)->GetComponent<PlayerDetector>();
    ASSERT_TRUE(detector);
    EXPECT_FALSE(detector->GetPlayer());
    PutPlayer(INSIDE);
    Frames(3);
    EXPECT_EQ(detector->GetPlayer(), player);
    PutPlayer(PARKED);
    Frames(3);
    EXPECT_FALSE(detector->GetPlayer());
}

TEST_F(ZoneTrapsTest, TheFireplaceBoostsOnceAtATime) {
    Import(Objects(Ellipse(1, 2, 2, 3, 3, "", TrapsSetup::FIREPLACE_CLASS)));
    ASSERT_TRUE(MapObject(1)->GetComponent<FireplaceArea>());
    PutPlayer(INSIDE);
    Seconds(1.0f);
    EXPECT_EQ(player->EffectsManager().EffectCount(), 1u);
    EXPECT_FLOAT_EQ(player->EffectsManager().Speed(), 15.0f);
}

}  // namespace
}  // namespace rv::test
