// The freezing arc: the wave's life and growth, its sector, and the two freeze times.
#include <gtest/gtest.h>

#include "AbilityScene.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "player/ArcAreaScale.h"
#include "player/PlayerAbility1121.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;

class PlayerAbility112Test : public AbilityScene {
protected:
    // An arc of `angle` degrees for a level-2 player of scale 0.4 facing up: reach 6 units.
    PlayerAbility112& Arc(float angle, float regular = 1.0f, float bigger = 3.0f) {
        return WithAbility<PlayerAbility1121>(8, [&](GameObject& look, PlayerAbility112& ability) {
            GameObject& wave = look.GetScene()->CreateTemplate("Arc", &look);
            auto& arc = wave.AddComponent<ArcAreaScale>();
            arc.angle = angle;
            arc.freezeTimeRegular = regular;
            arc.freezeTimeBigger = bigger;
            ability.arcTemplate = wave;
        });
    }
};

TEST_F(PlayerAbility112Test, TheWaveGrowsForAQuarterSecondAndTheActionEndsWithIt) {
    PlayerAbility112& ability = Arc(90.0f);
    ability.Action();
    ASSERT_NE(ability.Arc(), nullptr);
    const auto* wave = ability.Arc()->GetComponent<ArcAreaScale>();
    ASSERT_NE(wave, nullptr);
    EXPECT_NEAR(wave->Distance(), 6.0f, 1e-4f);
    Frames(1);
    const auto* line = ability.Arc()->GetComponent<platform::LineRenderer>();
    ASSERT_NE(line, nullptr) << "drawn as a line";
    EXPECT_EQ(line->points.size(), 101u);
    EXPECT_NEAR(line->width, 0.8f, 1e-5f);
    EXPECT_NEAR(line->startColor.a, 0.7f, 1e-5f);
    EXPECT_NEAR(ability.Arc()->Rotation(), 45.0f, 1e-3f) << "centred on the facing";
    Run(0.2f);
    EXPECT_TRUE(wave->Freezed());
    EXPECT_NEAR(ability.Arc()->LocalScale().x, 56.0f * 0.2f, 1.5f) << "56 per second";
    EXPECT_TRUE(ability.DoAction());
    Run(0.1f);
    EXPECT_EQ(ability.Arc(), nullptr) << "gone after 0.25 s";
    EXPECT_FALSE(ability.DoAction());
}

TEST_F(PlayerAbility112Test, ItFreezesInsideItsSectorTheEatableBrieflyTheLargerLonger) {
    struct Place {
        Vec2 at;
        int level;
        bool frozen;
        const char* what;
    };
    // The player stands at (5, -4) facing up; the sector is 90 degrees wide and 6 units long.
    const Place places[] = {
        {{5.0f, -1.0f}, 1, true, "ahead, eatable"},
        {{6.5f, -1.5f}, 4, true, "ahead and to the right, too large"},
        {{5.0f, -7.0f}, 1, false, "behind"},
        {{1.0f, -4.0f}, 1, false, "beside"},
        {{5.0f, 2.5f}, 1, false, "too far ahead"},
    };
    PlayerAbility112& ability = Arc(90.0f, 1.0f, 3.0f);
    std::vector<NPC*> creatures;
    for (const Place& p : places)
        creatures.push_back(&Creature(p.level, p.at));
    Frames(1);
    ability.Action();
    Run(0.3f);
    for (size_t i = 0; i < creatures.size(); ++i)
        EXPECT_EQ(creatures[i]->IsFrozen(), places[i].frozen) << places[i].what;
    EXPECT_EQ(ability.Arc(), nullptr);
    Run(1.0f);
    EXPECT_FALSE(creatures[0]->IsFrozen()) << "the regular freeze is over";
    EXPECT_TRUE(creatures[1]->IsFrozen()) << "the bigger freeze lasts after the wave is gone";
    Run(2.0f);
    EXPECT_FALSE(creatures[1]->IsFrozen());
}

TEST_F(PlayerAbility112Test, AnOpeningOf180OrMoreIsAFullCircleAndNoneFreezesNothing) {
    struct Case {
        float angle;
        bool behindFrozen, aheadFrozen;
    };
    const Case cases[] = {
        {200.0f, true, true}, {180.0f, true, true}, {0.0f, false, false}, {-30.0f, false, false}};
    for (const Case& c : cases) {
        PlayerAbility112& ability = Arc(c.angle);
        NPC& behind = Creature(1, {5.0f, -9.5f});
        NPC& ahead = Creature(1, {5.0f, -1.0f});
        NPC& outside = Creature(1, {5.0f, -10.5f});
        Frames(1);
        platform::Log::Instance().Clear();
        ability.Action();
        Run(0.3f);
        EXPECT_EQ(behind.IsFrozen(), c.behindFrozen) << c.angle;
        EXPECT_EQ(ahead.IsFrozen(), c.aheadFrozen) << c.angle;
        EXPECT_FALSE(outside.IsFrozen()) << c.angle << ": beyond the radius";
        EXPECT_FALSE(ability.DoAction()) << c.angle;
        if (c.angle <= 0.0f) {
            EXPECT_TRUE(platform::Log::Instance().Contains("ArcAreaScale: no opening, nothing frozen"))
                << c.angle;
        }
    }
}

TEST_F(PlayerAbility112Test, AFreezeTimeOfZeroFreezesNothingAndCartsAreLeftAlone) {
    PlayerAbility112& ability = Arc(90.0f, 0.0f, 2.0f);
    NPC& small = Creature(1, {5.0f, -1.0f});
    NPC& big = Creature(4, {4.0f, -1.0f});
    NPC& cart = Creature(4, {6.0f, -1.0f}, Species::Find("CartNPC"));
    Frames(1);
    ability.Action();
    Run(0.3f);
    EXPECT_FALSE(small.IsFrozen());
    EXPECT_TRUE(big.IsFrozen());
    EXPECT_FALSE(cart.IsFrozen());
}

}  // namespace
}  // namespace rv::test
