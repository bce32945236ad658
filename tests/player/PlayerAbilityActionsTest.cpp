// The four simpler actions on a small level: the burst, the ghost phase, the bite sweep and the
// dash, each with the faults its rule invites (eating twice, a dash that never ends).
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerScene.h"
#include "npc/NPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerAbility100000.h"
#include "player/PlayerAbility11112.h"
#include "player/PlayerAbility11211.h"
#include "player/PlayerAbility12.h"
#include "player/PlayerAbilityArea.h"
#include "support/Creatures.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;

constexpr Vec2 AT{5.0f, -4.0f};

// An animation controller with the flag the actions set.
std::shared_ptr<platform::AnimatorController> AbilityController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = "look";
    using T = platform::AnimatorController::ParameterType;
    c->parameters = {{PlayerAbility::ABILITY_FLAG, T::boolean, 0.0f}, {"Vertical", T::floating, 0.0f}};
    c->states.push_back({"Idle", 1.0f, true, 1.0f, {}});
    c->defaultState = "Idle";
    return c;
}

class AbilityActionsTest : public PlayerScene {
protected:
    // The ability `A` on character 1's look with a 5 s cool-down; `area` shapes its strike area
    // (in the look's units, a quarter of world units at the first size step).
    template <class A>
    A& WithAction(const std::function<platform::Collider&(GameObject&)>& area = {}) {
        A* made = nullptr;
        Build(PlayMode::Story, AT, [&](GameObject& look) {
            auto& sprite = look.AddComponent<platform::SpriteRenderer>();
            sprite.size = {4.0f, 4.0f};
            animator = &look.AddComponent<platform::Animator>(AbilityController());
            made = &look.AddComponent<A>();
            made->abilityCooldown = 5.0f;
            if (area) {
                GameObject& o = look.CreateChild("AbilityArea");
                o.SetActive(false);
                platform::ObjectLayer::Set(o, Layers::PLAYER_LAYER);
                area(o).SetTrigger(true);
                o.AddComponent<PlayerAbilityArea>();
                made->area = o;
            }
        });
        SettleSize();
        return *made;
    }

    // A creature of `level` standing at `at` (reward 1 for the small beetle, 4 for the beetle).
    NPC& Creature(const char* species, int level, Vec2 at, int colliders = 1) {
        GameObject& t = S().CreateTemplate(species, levelObject);
        t.AddComponent<platform::Rigidbody>();
        for (int i = 0; i < colliders; ++i)
            t.AddComponent<platform::CircleCollider>(0.2f);
        NPC& prototype = AddCreature(t, species);
        prototype.level = level;
        platform::ObjectLayer::Set(t, Layers::NPC_LAYER_MIN - 1 + level);
        GameObject& o = E().Instantiate(t);
        NPC& npc = *o.GetComponent<NPC>();
        // A small loop: a path that is over takes the creature away.
        npc.Init({at, at + Vec2{0.02f, 0.0f}, at}, true, 0);
        o.SetPosition(at);
        return npc;
    }

    platform::Animator* animator = nullptr;
};

platform::Collider& Circle(GameObject& o) {
    return o.AddComponent<platform::CircleCollider>(8.0f);  // 2 units around the player
}

platform::Collider& BoxAhead(GameObject& o) {
    auto& box = o.AddComponent<platform::BoxCollider>(Vec2{4.0f, 4.0f});
    box.SetOffset({0.0f, 6.0f});  // 1 unit square, 1.5 units ahead
    return box;
}

TEST_F(AbilityActionsTest, ActionDoesNothingForACharacterWithoutOne) {
    Build(PlayMode::Story, AT,
          [](GameObject& look) { look.AddComponent<PlayerAbility>().abilityCooldown = 5; });
    PlayerAbility& ability = *player->Ability();
    ability.Action();
    EXPECT_FALSE(ability.DoAction()) << "nothing would ever finish it";
    EXPECT_TRUE(ability.IsActionReady());
}

TEST_F(AbilityActionsTest, BurstEatsWhatItCanOnceAndFreezesTheRestAtTheFirstStrikeOnly) {
    PlayerAbility100000& burst = WithAction<PlayerAbility100000>(Circle);
    // Eaten by level, dying or not: only the ability can keep it from paying twice.
    NPC& small = Creature("Guard9NPC", 1, {6.2f, -4.0f}, 2);
    const int reward = small.GetNPCData().killExp * 10;
    NPC& big = Creature("BeetleNPC", 3, {3.8f, -4.0f});
    NPC& late = Creature("BeetleNPC", 3, {9.0f, -7.0f});
    NPC& far = Creature("SmallBeetleNPC", 1, {9.0f, -1.0f});
    Frames(1);
    const int before = player->Score();

    burst.Action();
    EXPECT_TRUE(burst.area->ActiveSelf());
    EXPECT_TRUE(animator->GetBool(PlayerAbility::ABILITY_FLAG));
    Frames(18);  // 0.3 s: past the first strike, before the second
    EXPECT_EQ(player->Score() - before, reward) << "two colliders, one reward";
    EXPECT_TRUE(small.GetNPCData().isDying);
    EXPECT_TRUE(big.IsFrozen());
    late.Owner().SetPosition(Vec2{5.0f, -5.2f});
    Frames(6);  // 0.4 s: the second strike and the end
    EXPECT_FALSE(burst.DoAction());
    EXPECT_FALSE(late.IsFrozen()) << "the second strike does not freeze";
    EXPECT_FALSE(far.GetNPCData().isDying);
    EXPECT_FALSE(burst.area->ActiveSelf());
    EXPECT_FALSE(animator->GetBool(PlayerAbility::ABILITY_FLAG));
    EXPECT_EQ(player->Score() - before, reward) << "nor again at the second strike";
    Frames(56);  // 1.33 s after the start: the one freeze is over
    EXPECT_FALSE(big.IsFrozen());
}

TEST_F(AbilityActionsTest, GhostPhaseProtectsAndGivesAQuarterOfEachRewardForFourSeconds) {
    PlayerAbility11112& ghost = WithAction<PlayerAbility11112>();
    auto& sprite = *ghost.Owner().GetComponent<platform::SpriteRenderer>();
    ghost.Action();
    Frames(1);
    EXPECT_TRUE(player->IsUntouchable());
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_TRUE(animator->GetBool(PlayerAbility::ABILITY_FLAG));
    player->Eat(4);
    EXPECT_EQ(player->Score(), 10) << "0.25 x 4 x 10";
    Frames(60 * 4);
    EXPECT_FALSE(ghost.DoAction());
    EXPECT_FALSE(player->IsUntouchable());
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
    EXPECT_FALSE(animator->GetBool(PlayerAbility::ABILITY_FLAG));
    player->Eat(4);
    EXPECT_EQ(player->Score(), 50);
}

TEST_F(AbilityActionsTest, BiteSweepEatsWhatPassesThroughTheBoxAheadForOneSecond) {
    PlayerAbility11211& bite = WithAction<PlayerAbility11211>(BoxAhead);
    NPC& ahead = Creature("Guard9NPC", 1, {5.0f, -2.5f}, 2);
    const int reward = ahead.GetNPCData().killExp * 10;
    NPC& behind = Creature("SmallBeetleNPC", 1, {5.0f, -5.5f});
    NPC& later = Creature("SmallBeetleNPC", 1, {8.5f, -1.0f});
    Frames(1);
    auto* carrier = bite.area->GetComponent<PlayerAbilityArea>();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->CarriedPlayer(), player) << "the box carries its player";

    bite.Action();
    EXPECT_TRUE(bite.area->ActiveSelf());
    Frames(6);
    EXPECT_TRUE(ahead.GetNPCData().isDying);
    EXPECT_EQ(player->Score(), reward) << "two colliders and many steps, one reward";
    later.Owner().SetPosition(Vec2{5.2f, -2.3f});
    Frames(30);
    EXPECT_TRUE(later.GetNPCData().isDying) << "what comes into the box is eaten too";
    EXPECT_FALSE(behind.GetNPCData().isDying);
    Frames(30);
    EXPECT_FALSE(bite.DoAction());
    EXPECT_FALSE(bite.area->ActiveSelf());
    EXPECT_FALSE(animator->GetBool(PlayerAbility::ABILITY_FLAG));
    EXPECT_EQ(player->Score(), reward + 10);
}

TEST_F(AbilityActionsTest, DashCoversABodyLengthAtTwiceTheSpeedAndAlwaysEnds) {
    struct Case {
        const char* name;
        int speedEffect;  // percent
        float distance;   // units moved
        int frames;       // by which the dash is over
    };
    // One body length (1 unit) at 2 x 2 units per second: a quarter second.
    const Case cases[] = {{"normal", 0, 1.0f, 18},
                          {"stopped by a -100 % slowdown", -100, 0.0f, 63},
                          {"below nothing", -150, 0.0f, 63}};
    for (const Case& c : cases) {
        PlayerAbility12& dash = WithAction<PlayerAbility12>();
        if (c.speedEffect != 0)
            player->ApplySpeed(c.speedEffect, 30);
        Frames(1);
        const Vec2 start = body->Position();
        dash.Action();
        Frames(2);
        EXPECT_FALSE(move->handleInput) << c.name << ": steering is off";
        EXPECT_TRUE(animator->GetBool(PlayerAbility::ABILITY_FLAG)) << c.name;
        Frames(c.frames);
        EXPECT_FALSE(dash.DoAction()) << c.name;
        EXPECT_TRUE(move->handleInput) << c.name;
        EXPECT_FALSE(animator->GetBool(PlayerAbility::ABILITY_FLAG)) << c.name;
        const Vec2 moved = body->Position() - start;
        EXPECT_NEAR(moved.x, 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(moved.y, c.distance, 0.1f) << c.name << ": forward, never backwards";
    }
}

TEST_F(AbilityActionsTest, DashDurationHasAFloorUnderTheSpeedAndACap) {
    EXPECT_NEAR(PlayerAbility12::Duration(1.0f, 2.0f), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(PlayerAbility12::Duration(1.0f, 0.0f), PlayerAbility12::MAX_TIME);
    EXPECT_FLOAT_EQ(PlayerAbility12::Duration(1.0f, -3.0f), PlayerAbility12::MAX_TIME);
}

}  // namespace
}  // namespace rv::test
