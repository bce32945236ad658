// The shockwave: what it eats at once and halfway, how far it throws the rest, and that the
// thrown creatures get their behaviour back.
#include <gtest/gtest.h>

#include "AbilityScene.h"
#include "player/PlayerAbility1211.h"
#include "player/PlayerAbilityArea.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;

class PlayerAbility1211Test : public AbilityScene {
protected:
    // A level-2 player of scale 0.4: the circle's radius is 1.84.
    PlayerAbility1211& Shockwave() {
        return WithAbility<PlayerAbility1211>(8, [](GameObject& look, PlayerAbility1211& ability) {
            GameObject& head = look.CreateChild("Head");
            head.AddComponent<PlayerAbilityArea>();
            head.SetActive(false);
            ability.head = head;
        });
    }
};

TEST_F(PlayerAbility1211Test, ItEatsWhatItCanAndThrowsTheRestToTheEdgeWhileTheyStandStill) {
    PlayerAbility1211& ability = Shockwave();
    NPC& small = Creature(2, {5.0f, -3.0f});
    NPC& big = Creature(3, {6.0f, -4.0f});
    NPC& far = Creature(3, {8.0f, -4.0f});
    NPC& cart = Creature(3, {5.0f, -5.0f}, Species::Find("CartNPC"));
    NPC& smallCart = Creature(1, {4.0f, -4.5f}, Species::Find("CartNPC"));
    Frames(1);
    ability.Action();
    EXPECT_NEAR(ability.Radius(), 1.84f, 1e-4f);
    EXPECT_TRUE(small.GetNPCData().isDying) << "eaten at once";
    EXPECT_TRUE(smallCart.GetNPCData().isDying) << "a cart it can eat is eaten too";
    EXPECT_EQ(player->Score(), 80 + (small.GetNPCData().killExp + smallCart.GetNPCData().killExp) * 10);
    ASSERT_EQ(ability.Targets().size(), 1u) << "the large cart and the creature outside are left alone";
    EXPECT_FALSE(big.Enabled()) << "held still";
    EXPECT_FALSE(move->handleInput);
    EXPECT_TRUE(ability.head->ActiveSelf());
    EXPECT_EQ(ability.head->GetComponent<PlayerAbilityArea>()->CarriedPlayer(), player);
    // Its nearest point was 0.7 from the centre: it lands with that point on the edge.
    EXPECT_NEAR(ability.Targets()[0].second.x, 6.0f + 1.84f - 0.7f, 1e-3f);
    Run(0.7f);
    EXPECT_FALSE(ability.DoAction());
    EXPECT_NEAR(big.Owner().Position().x, 7.14f, 0.05f);
    EXPECT_NEAR(big.Owner().Position().y, -4.0f, 0.05f);
    EXPECT_TRUE(big.Enabled()) << "its behaviour back";
    EXPECT_TRUE(ability.Targets().empty());
    EXPECT_TRUE(move->handleInput);
    EXPECT_FALSE(ability.head->ActiveSelf());
    EXPECT_NEAR(far.Owner().Position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(cart.Owner().Position().y, -5.0f, 1e-3f);
}

TEST_F(PlayerAbility1211Test, HalfwayItEatsAgainUnlessThePlayerIsInvulnerable) {
    for (bool invulnerable : {false, true}) {
        PlayerAbility1211& ability = Shockwave();
        Frames(1);
        ability.Action();
        Run(0.1f);
        platform::Handle<NPC> late(Creature(1, {5.5f, -4.5f}));
        if (invulnerable)
            player->ApplyInvulnerability(5.0f);
        Run(0.15f);
        ASSERT_TRUE(late);
        EXPECT_FALSE(late->GetNPCData().isDying) << "not before half the animation";
        Run(0.1f);
        EXPECT_EQ(!late || late->GetNPCData().isDying, !invulnerable) << invulnerable;
        Run(0.4f);
        EXPECT_FALSE(ability.DoAction());
    }
}

TEST_F(PlayerAbility1211Test, ATargetRemovedMeanwhileIsSkipped) {
    PlayerAbility1211& ability = Shockwave();
    NPC& gone = Creature(3, {6.0f, -4.0f});
    NPC& kept = Creature(3, {4.0f, -4.0f});
    Frames(1);
    ability.Action();
    ASSERT_EQ(ability.Targets().size(), 2u);
    E().Destroy(gone.Owner());
    Run(0.7f);
    EXPECT_FALSE(ability.DoAction());
    EXPECT_TRUE(kept.Enabled());
    EXPECT_NEAR(kept.Owner().Position().x, 4.0f - 1.14f, 0.05f);
}

}  // namespace
}  // namespace rv::test
