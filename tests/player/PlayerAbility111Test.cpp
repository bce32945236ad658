// The fire breath: the fan of fireballs, their flight and end, what they eat, what they push.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AbilityScene.h"
#include "platform/math/MathUtil.h"
#include "player/PlayerAbility1111.h"
#include "player/PlayerAbility11111.h"
#include "player/PlayerFireAbility.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;

class PlayerAbility111Test : public AbilityScene {
protected:
    // Fire breath of class A for a player of scale 0.4 (80 points) facing up.
    template <class A>
    PlayerAbility111& Breath() {
        return WithAbility<A>(8, [](GameObject& look, PlayerAbility111& ability) {
            GameObject& fire = look.GetScene()->CreateTemplate("Fireball", &look);
            fire.AddComponent<platform::Rigidbody>().SetType(platform::Rigidbody::BodyType::Kinematic);
            fire.AddComponent<platform::CircleCollider>(0.2f).SetTrigger(true);
            fire.AddComponent<PlayerFireAbility>();
            ability.fireTemplate = fire;
        });
    }
};

TEST_F(PlayerAbility111Test, AStandingPlayerThrowsTheFanThreeUnitsFarForHalfASecond) {
    struct Case {
        const char* name;
        PlayerAbility111& (PlayerAbility111Test::*make)();
        int number;
        float angle;
        bool pushes;
    };
    const Case cases[] = {{"111", &PlayerAbility111Test::Breath<PlayerAbility111>, 5, 30.0f, false},
                          {"1111", &PlayerAbility111Test::Breath<PlayerAbility1111>, 9, 60.0f, true},
                          {"11111", &PlayerAbility111Test::Breath<PlayerAbility11111>, 17, 120.0f, true}};
    for (const Case& c : cases) {
        PlayerAbility111& ability = (this->*c.make)();
        ASSERT_NEAR(PlayerObject().LocalScale().x, 0.4f, 1e-5f) << c.name;
        EXPECT_NEAR(ability.Distance(), 3.0f, 1e-4f) << c.name;
        EXPECT_NEAR(ability.FireSpeed(), 6.0f, 1e-4f) << c.name;
        ability.Action();
        const auto balls = ability.Fireballs();
        ASSERT_EQ(balls.size(), static_cast<size_t>(c.number)) << c.name;
        const Vec2 from = PlayerObject().Position().XY();
        for (size_t i = 0; i < balls.size(); ++i) {
            const auto* ball = balls[i]->GetComponent<PlayerFireAbility>();
            ASSERT_NE(ball, nullptr);
            // Left of the facing first, then every 7.5 degrees clockwise.
            const float expected = c.angle / 2.0f - 7.5f * static_cast<float>(i);
            const Vec2 to = ball->target - from;
            EXPECT_NEAR(to.Length(), 3.0f, 1e-4f) << c.name << " #" << i;
            EXPECT_NEAR(std::atan2(to.y, to.x) * platform::math::RAD2DEG - 90.0f, expected, 1e-3f)
                << c.name << " #" << i;
            EXPECT_NEAR(balls[i]->Rotation(), expected, 1e-3f) << c.name << " #" << i;
            EXPECT_EQ(ball->moveTargetThatCantKill, c.pushes) << c.name;
            EXPECT_EQ(ball->CarriedPlayer(), player) << c.name;
        }
        Run(0.25f);
        EXPECT_TRUE(ability.DoAction()) << c.name;
        EXPECT_NEAR(Vec2::Distance(balls[0]->Position().XY(), from), 1.5f, 0.15f)
            << c.name << " at 6 per second";
        Run(0.3f);
        EXPECT_FALSE(ability.DoAction()) << c.name << ": over after 0.5 s";
        EXPECT_TRUE(ability.Fireballs().empty()) << c.name;
    }
}

TEST_F(PlayerAbility111Test, ThePlayersOwnSpeedAddsToTheFireballs) {
    PlayerAbility111& ability = Breath<PlayerAbility111>();
    move->movement = {0.3f, -0.5f};
    EXPECT_NEAR(ability.FireSpeed(), player->Speed() * 0.5f + 6.0f, 1e-4f);
}

TEST_F(PlayerAbility111Test, AFireballThatEatsIsGoneAndEveryCreatureIsEatenOnce) {
    // Right by the player: every fireball of the fan meets it in the same physics step.
    for (auto make : {&PlayerAbility111Test::Breath<PlayerAbility111>,
                      &PlayerAbility111Test::Breath<PlayerAbility11111>}) {
        PlayerAbility111& ability = (this->*make)();
        NPC& near = Creature(1, {5.0f, -3.2f});
        NPC& ahead = Creature(2, {5.0f, -2.0f});
        Frames(1);
        const int32_t before = player->Score();
        const int reward = near.GetNPCData().killExp;
        platform::Handle<NPC> nearAlive(near), aheadAlive(ahead);
        ability.Action();
        const size_t thrown = ability.Fireballs().size();
        Run(0.45f);
        EXPECT_TRUE(!nearAlive || nearAlive->GetNPCData().isDying);
        EXPECT_TRUE(!aheadAlive || aheadAlive->GetNPCData().isDying);
        EXPECT_EQ(player->Score(), before + 2 * reward * 10) << "each creature counted once";
        EXPECT_LE(ability.Fireballs().size(), thrown - 2) << "the fireballs that ate are gone";
        EXPECT_FALSE(ability.Fireballs().empty()) << "the others fly on";
    }
}

TEST_F(PlayerAbility111Test, ACreatureTooLargeIsPushedHalfAUnitOnlyByTheLaterCharacters) {
    struct Case {
        PlayerAbility111& (PlayerAbility111Test::*make)();
        float edge;  // the outermost fireball's angle
        float moved;
    };
    const Case cases[] = {{&PlayerAbility111Test::Breath<PlayerAbility111>, 15.0f, 0.0f},
                          {&PlayerAbility111Test::Breath<PlayerAbility1111>, 30.0f, 0.5f},
                          {&PlayerAbility111Test::Breath<PlayerAbility11111>, 60.0f, 0.5f}};
    for (const Case& c : cases) {
        PlayerAbility111& ability = (this->*c.make)();
        // Just outside the fan, 1.2 away: only the outermost fireball grazes it.
        const Vec2 from = PlayerObject().Position().XY();
        const Vec2 at = from + platform::math::Rotate({0.0f, 1.2f}, c.edge + 12.0f);
        NPC& big = Creature(4, at);
        Frames(1);
        ability.Action();
        Run(0.45f);
        EXPECT_FALSE(big.GetNPCData().isDying);
        EXPECT_EQ(big.DoUpdates(), c.moved == 0.0f) << c.edge << ": held still while pushed";
        const Vec2 now = big.Owner().Position().XY();
        EXPECT_NEAR(Vec2::Distance(now, at), c.moved, 0.06f) << c.edge;
        EXPECT_GE(Vec2::Distance(now, from), 1.2f - 1e-3f) << c.edge << ": away from the fireball";
        EXPECT_EQ(player->Score(), 80);
        Run(0.15f);
        EXPECT_FALSE(ability.DoAction());
        EXPECT_TRUE(big.DoUpdates()) << c.edge << ": its own behaviour back once the fireball is gone";
    }
}

TEST_F(PlayerAbility111Test, AFireballFliesOnThroughACreatureTooLargeToEat) {
    PlayerAbility111& ability = Breath<PlayerAbility111>();
    NPC& big = Creature(4, {5.0f, -2.5f});
    Frames(1);
    ability.Action();
    Run(0.4f);  // the middle fireballs have passed through it
    EXPECT_EQ(ability.Fireballs().size(), 5u);
    EXPECT_TRUE(big.DoUpdates());
    EXPECT_NEAR(big.Owner().Position().y, -2.5f, 1e-3f);
    EXPECT_EQ(player->Score(), 80);
}

TEST_F(PlayerAbility111Test, WithoutATemplateTheBreathEndsWithNothingThrown) {
    PlayerAbility111& ability = WithAbility<PlayerAbility111>(8, [](GameObject&, PlayerAbility111&) {});
    ability.Action();
    EXPECT_TRUE(ability.Fireballs().empty());
    Run(0.6f);
    EXPECT_FALSE(ability.DoAction());
}

}  // namespace
}  // namespace rv::test
