// The boss creatures' rules in small scenes: who they chase and flee, where they may go, and
// the chase-and-rest cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "CreatureScene.h"
#include "npc/NPCMove.h"
#include "npc/NPCWatch.h"
#include "npc/species/Boss12NPC.h"

namespace rv::test {
namespace {

using platform::Vec2;

class BossSceneTest : public CreatureScene {};

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Boss1 chases a player below the maximum score and flees one at it, never leaving the map.
TEST_F(BossSceneTest, Boss1FleesAFullPlayerInsideTheMapAndChasesTheOthers) {
    struct Case {
        const char* name;
        bool maxScore;
        bool untouchable;
        bool closer;  // the distance to the player shrinks
    };
    const Case cases[] = {
        {"below the maximum", false, false, true},
        {"at the maximum", true, false, false},
        {"untouchable", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NPC& boss = Creature("Boss1NPC", "Boss1", 6, {{2.0f, -10.0f}});
        ScenePlayer& player = Player({4.0f, -10.0f}, 3);
        player.maxScore = c.maxScore;
        player.untouchable = c.untouchable;
        boss.targetsToFollow = {&player.Owner()};
        Frames(1);
        const float before = Distance(At(boss), {4.0f, -10.0f});
        Seconds(0.5f);
        const float after = Distance(At(boss), {4.0f, -10.0f});
        if (c.closer) {
            EXPECT_LT(after, before - 0.2f);
        } else {
            EXPECT_GE(after, before - 0.01f);
        }
        if (c.maxScore) {
            EXPECT_TRUE(boss.GetNPCData().isEscaping);
            // Fleeing west into the map's edge, it stops at x = 0.
            Seconds(4.0f);
            EXPECT_GE(At(boss).x, -0.01f);
            EXPECT_LE(At(boss).y, 0.01f);
            EXPECT_GE(At(boss).y, -level->size.y - 0.01f);
        }
        E().Destroy(boss.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }
}

TEST_F(BossSceneTest, Boss1SlowsDownFromTheStartOfASurviveRun) {
    for (const PlayMode mode : {PlayMode::Story, PlayMode::Survive}) {
        level->mode = mode;
        NPC& boss = Creature("Boss1NPC", "Boss1", 6, {{2.0f, -10.0f}});
        Frames(1);
        const float speed =
            mode == PlayMode::Survive ? 0.6f * NPC::SpeedMutiplier : 0.5f * NPC::SpeedMutiplier;
        EXPECT_FLOAT_EQ(boss.GetNPCData().regularSpeed, speed);
        EXPECT_FLOAT_EQ(boss.GetNPCData().escapingSpeed, speed);
        EXPECT_FLOAT_EQ(boss.GetNPCData().attackingSpeed, speed);
        E().Destroy(boss.Owner());
        Frames(1);
    }
}

// Rule L: Survive chases any touchable player; Story chases a small one and flees a big one;
// creatures of another level are chased, those of its own level ignored.
TEST_F(BossSceneTest, Boss2ChoosesByPlayModeAndPlayerLevel) {
    struct Case {
        const char* name;
        PlayMode mode;
        int playerLevel;
        bool untouchable;
        NPC::Behaviour expected;
    };
    const Case cases[] = {
        {"survive, big", PlayMode::Survive, 5, false, NPC::Behaviour::Agressive},
        {"survive, untouchable", PlayMode::Survive, 2, true, NPC::Behaviour::Neutral},
        {"story, small", PlayMode::Story, 4, false, NPC::Behaviour::Agressive},
        {"story, small untouchable", PlayMode::Story, 4, true, NPC::Behaviour::Neutral},
        {"story, big", PlayMode::Story, 5, false, NPC::Behaviour::Passive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->mode = c.mode;
        NPC& boss = Creature("Boss2NPC", "Boss2", 6, {{10.0f, -10.0f}});
        ScenePlayer& player = Player({12.0f, -10.0f}, c.playerLevel);
        player.untouchable = c.untouchable;
        boss.targetsToFollow = {&player.Owner()};
        Frames(1);
        EXPECT_EQ(boss.ReactionTo(player), c.expected);
        Seconds(0.5f);
        EXPECT_EQ(boss.GetNPCData().isAttacking, c.expected == NPC::Behaviour::Agressive);
        EXPECT_EQ(boss.GetNPCData().isEscaping, c.expected == NPC::Behaviour::Passive);
        E().Destroy(boss.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }
    level->mode = PlayMode::Story;
    NPC& boss = Creature("Boss2NPC", "Boss2", 4, {{10.0f, -10.0f}});
    NPC& other = Creature("AntNPC", "Ant", 2, {{12.0f, -10.0f}});
    NPC& same = Creature("AntNPC", "Ant", 4, {{8.0f, -10.0f}});
    EXPECT_EQ(boss.ReactionTo(other), NPC::Behaviour::Agressive);
    EXPECT_EQ(boss.ReactionTo(same), NPC::Behaviour::Neutral);
}

// Watching creatures by the scene's names, Boss2 goes after those of another level.
TEST_F(BossSceneTest, Boss2ChasesTheWatchedCreaturesOfOtherLevels) {
    struct Case {
        const char* name;
        int antLevel;
        bool chased;
    };
    for (const Case& c : {Case{"another level", 2, true}, Case{"its own level", 6, false}}) {
        SCOPED_TRACE(c.name);
        NPC& kind = Creature("AntNPC", "AntKind", 1, {{1.0f, -1.0f}});
        kind.Owner().SetTemplate(true);
        NPC& boss = Creature("Boss2NPC", "Boss2", 6, {{10.0f, -10.0f}});
        ASSERT_EQ(NPCWatch::Watch(boss, "Creatures", nullptr, {&kind.Owner()}), 1u);
        NPC& ant = Creature("AntNPC", "Ant", c.antLevel, {{13.0f, -10.0f}, {13.05f, -10.0f}});
        // A creature whose path ends is taken away: this one walks a tiny loop.
        ant.Move().isCyclic = true;
        Frames(1);
        const float before = Distance(At(boss), At(ant));
        Seconds(0.5f);
        EXPECT_EQ(boss.GetNPCData().isAttacking, c.chased);
        EXPECT_EQ(Distance(At(boss), At(ant)) < before - 0.2f, c.chased);
        for (NPC* n : {&kind, &boss, &ant})
            E().Destroy(n->Owner());
        Frames(1);
    }
}

// Boss12 chases for at most 3 s, ignores the player for 3 s, then is ready to chase again.
TEST_F(BossSceneTest, Boss12ChasesAtMostThreeSecondsThenIgnoresThree) {
    Boss12NPC& boss = Creature<Boss12NPC>("Boss12NPC", "Boss12", 6, {{2.0f, -10.0f}});
    ScenePlayer& player = Player({6.0f, -10.0f}, 3);
    boss.targetsToFollow = {&player.Owner()};
    const float restRadius = boss.GetNPCData().regularViewRadius;
    EXPECT_FLOAT_EQ(restRadius, 5.0f * 1.28f);
    // The player runs ahead, so the chase lasts.
    auto keepAhead = [&] { player.Owner().SetPosition(At(boss) + Vec2(3.0f, 0.0f)); };
    Frames(2);
    ASSERT_EQ(boss.CurrentState(), Boss12NPC::State::attack);
    EXPECT_FLOAT_EQ(boss.GetNPCData().regularViewRadius, Boss12NPC::ATTACK_VIEW_RADIUS);
    for (int i = 0; i < 170; ++i) {
        keepAhead();
        Frames(1);
    }
    EXPECT_EQ(boss.CurrentState(), Boss12NPC::State::attack) << "2.8 s into the chase";
    for (int i = 0; i < 15; ++i) {
        keepAhead();
        Frames(1);
    }
    ASSERT_EQ(boss.CurrentState(), Boss12NPC::State::ignore);
    EXPECT_FLOAT_EQ(boss.GetNPCData().regularViewRadius, restRadius);
    EXPECT_EQ(boss.ReactionTo(player), NPC::Behaviour::Neutral);
    Seconds(0.5f);
    EXPECT_FALSE(boss.GetNPCData().isAttacking);
    Seconds(2.4f);
    EXPECT_EQ(boss.CurrentState(), Boss12NPC::State::ignore);
    Seconds(0.2f);
    // Ready again: the player is still in view, so the next chase starts at once.
    EXPECT_EQ(boss.CurrentState(), Boss12NPC::State::attack);
}

// A chase that ends early (the player left its view) rests 3 s from then; the first chase's
// timer, which runs out during the rest, changes nothing, and the next chase runs in full.
TEST_F(BossSceneTest, Boss12RestsFromAnEarlyEndAndItsOldTimersStayQuiet) {
    Boss12NPC& boss = Creature<Boss12NPC>("Boss12NPC", "Boss12", 6, {{2.0f, -10.0f}});
    ScenePlayer& player = Player({5.0f, -10.0f}, 3);
    boss.targetsToFollow = {&player.Owner()};
    Frames(2);
    ASSERT_EQ(boss.CurrentState(), Boss12NPC::State::attack);
    // Out of view after 1 s: the chase ends, the rest begins at 1 s.
    Seconds(1.0f);
    player.Owner().SetPosition(Vec2(19.0f, -1.0f));
    Frames(2);
    ASSERT_EQ(boss.CurrentState(), Boss12NPC::State::ignore);
    // Back in view at 3.5 s: still resting (the rest runs to 4 s) ...
    Seconds(2.5f);
    player.Owner().SetPosition(At(boss) + Vec2(3.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(boss.CurrentState(), Boss12NPC::State::ignore);
    Seconds(0.6f);
    ASSERT_EQ(boss.CurrentState(), Boss12NPC::State::attack);
    // ... and the new chase runs its full 3 s.
    for (int i = 0; i < 150; ++i) {
        player.Owner().SetPosition(At(boss) + Vec2(3.0f, 0.0f));
        Frames(1);
    }
    EXPECT_EQ(boss.CurrentState(), Boss12NPC::State::attack);
}

}  // namespace
}  // namespace rv::test
