// The raven boss in a small scene: its swoop cycle and timing, where it lands, what it can
// do to the player in each state, and a raven that has been eaten.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CreatureScene.h"
#include "npc/NPCMove.h"
#include "npc/species/BossRaven.h"
#include "npc/species/RavenNPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/tiled/TiledMapComponent.h"
#include "player/PlayerCamera.h"
#include "support/Creatures.h"
#include "support/TestCamera.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;
using State = BossRaven::State;

// Idle -> Down on "GoDown", Down -> Up on "GoUp", Up -> Down on "GoDown"; "Remove" keeps an
// eaten raven in the scene while it would fade.
std::shared_ptr<platform::AnimatorController> SwoopController() {
    auto on = [](const char* from, const char* to, const char* trigger) {
        return nlohmann::json{{"from", from}, {"to", to}, {"conditions", {{{"parameter", trigger}}}}};
    };
    // In nlohmann's initializer lists a list of string-keyed pairs becomes an object, and one more
    // pair of braces makes an array of such objects. No transition goes back to Idle, and none
    // listens to Remove.
    nlohmann::json data = {
        {"parameters",
         {{{"name", "GoDown"}, {"type", "trigger"}},
          {{"name", "GoUp"}, {"type", "trigger"}},
          {{"name", "Remove"}, {"type", "trigger"}}}},
        {"defaultState", "Idle"},
        {"states",
         {{{"name", "Idle"}, {"length", 1.0}},
          {{"name", "Down"}, {"length", 1.0}},
          {{"name", "Up"}, {"length", 1.0}}}},
        {"transitions",
         {on("Idle", "Down", "GoDown"), on("Down", "Up", "GoUp"), on("Up", "Down", "GoDown")}}};
    return platform::AnimatorController::FromJson(data, nullptr);
}

class BossRavenTest : public CreatureScene {
protected:
    // The raven template as a level script finds it: its creature script switched off.
    BossRaven& MakeRaven(Vec2 at, ScenePlayer* watched) {
        GameObject& o = levelObject->CreateChild("Raven");
        o.SetPosition(at);
        o.AddComponent<platform::SpriteRenderer>();
        o.AddComponent<platform::Rigidbody>();
        o.AddComponent<platform::CircleCollider>(0.3f);
        o.AddComponent<platform::Animator>(SwoopController());
        raven = &AddCreature<RavenNPC>(o, "RavenNPC");
        raven->level = 4;
        // Switched off before its first frame, so a raven found enabled later was enabled by the
        // boss.
        raven->SetEnabled(false);
        if (watched)
            raven->targetsToFollow = {&watched->Owner()};
        // The marker starts out visible; finding it hidden later then means that it was actively
        // hidden.
        flag = &EatableFlagOf(*raven);
        flag->SetActive(true);
        return o.AddComponent<BossRaven>();
    }

    PlayerCamera& MakeCamera(Vec2 centre) { return MakeTestCamera(S(), centre); }

    platform::Collider& RavenCollider() { return *raven->Owner().GetComponent<platform::Collider>(); }
    platform::Animator& RavenAnimator() { return *raven->Owner().GetComponent<platform::Animator>(); }

    // Frames until the boss is in `state`; the seconds that took.
    float RunUntil(const BossRaven& boss, State state, float limit = 30.0f) {
        // Frames count as sixtieths of a second, so the default limit of 30 s is 1800 frames. A
        // boss already in the state gives 0 without running a frame.
        int frames = 0;
        while (boss.CurrentState() != state && frames < static_cast<int>(limit * 60.0f)) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(boss.CurrentState(), state) << "not reached within " << limit << " s";
        return static_cast<float>(frames) / 60.0f;
    }

    // Neither is owned: MakeRaven points both at its newest raven, and they are valid only until
    // that raven's object is destroyed.
    RavenNPC* raven = nullptr;
    GameObject* flag = nullptr;
};

TEST_F(BossRavenTest, StartsAwayOffTheMapThenCyclesWithFreshDurationsEveryRound) {
    // A fixed seed makes the drawn durations the same on every run.
    E().GetRandom().Seed(11);
    ScenePlayer& player = Player({10.0f, -10.0f}, 2);
    BossRaven& boss = MakeRaven({4.0f, -4.0f}, &player);
    platform::Log::Instance().Clear();
    Frames(1);

    ASSERT_EQ(boss.CurrentState(), State::flight);
    EXPECT_TRUE(raven->Enabled());
    EXPECT_TRUE(raven->Started());
    EXPECT_FALSE(raven->DoUpdates());
    // The raven's own start-up, after the boss's, must not bring it back onto the map.
    EXPECT_EQ(raven->GetPosition().x, 255.0f);
    EXPECT_EQ(raven->GetPosition().y, 255.0f);
    EXPECT_EQ(raven->GetPosition().z, 0.0f);
    // The log was cleared just before the first frame, so this one line is all that start-up
    // writes.
    EXPECT_EQ(platform::Log::Instance().Lines(), std::vector<std::string>{"newState: flight"});

    const State order[] = {State::flight, State::down, State::walk, State::up};
    std::set<float> flights;
    std::set<float> walks;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Read at the start of a round, in flight, because the wrap from up to flight draws both
        // anew.
        const float flight = boss.StateTimeLimit(State::flight);
        const float walk = boss.StateTimeLimit(State::walk);
        EXPECT_GE(flight, 10.0f);
        EXPECT_LE(flight, 14.0f);
        // Equal to its own rounding means whole seconds: flight is one of 10 to 14, walk one of 5
        // to 9.
        EXPECT_EQ(flight, std::round(flight));
        EXPECT_GE(walk, 5.0f);
        EXPECT_LE(walk, 9.0f);
        EXPECT_EQ(walk, std::round(walk));
        EXPECT_FLOAT_EQ(boss.StateTimeLimit(State::down), 3.75f);
        EXPECT_FLOAT_EQ(boss.StateTimeLimit(State::up), 1.583f);
        flights.insert(flight);
        walks.insert(walk);
        for (int i = 0; i < 4; ++i) {
            const State state = order[i];
            // The remainder joins the ends: for i = 3, (3 + 1) % 4 = 0, so up is followed by
            // flight and the round ends where the next begins.
            const State next = order[(i + 1) % 4];
            SCOPED_TRACE(BossRaven::Name(state));
            ASSERT_EQ(boss.CurrentState(), state);
            const float limit = boss.StateTimeLimit(state);
            platform::Log::Instance().Clear();
            // The extra second lets a late change be measured and fail the time check below.
            const float took = RunUntil(boss, next, limit + 1.0f);
            // One physics step and one frame of slack.
            EXPECT_NEAR(took, limit, 0.04f);
            EXPECT_TRUE(
                platform::Log::Instance().Contains(std::string("newState: ") + BossRaven::Name(next)));
            EXPECT_EQ(boss.TimeInState(state), 0.0f) << "the time of a state left is reset";
        }
    }
    // The sets drop duplicates, so more than one entry means that the durations are not fixed at
    // the first draw.
    EXPECT_GT(flights.size(), 1u) << "new flight durations at each wrap";
    EXPECT_GT(walks.size(), 1u) << "new walk durations at each wrap";
}

TEST_F(BossRavenTest, LandsOnASmallPlayerAndAnywhereInViewOtherwise) {
    struct Case {
        const char* name;
        int playerLevel;
        bool watched;
        bool onPlayer;
    };
    // The raven is level 4, so level 4 is the last it lands on and level 5 the first it does not.
    // A small player it is not watching does not draw it either.
    const Case cases[] = {
        {"level 1", 1, true, true},
        {"level 4", 4, true, true},
        {"level 5", 5, true, false},
        {"not watched", 2, false, false},
    };
    PlayerCamera& camera = MakeCamera({10.0f, -10.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlayer& player = Player({11.5f, -9.0f}, c.playerLevel);
        BossRaven& boss = MakeRaven({4.0f, -4.0f}, c.watched ? &player : nullptr);
        Frames(1);
        const PlayerCamera::Rect r = camera.GetVisibleRect({2.0f, 2.0f});
        std::set<std::pair<float, float>> spots;
        for (int swoop = 0; swoop < 3; ++swoop) {
            boss.SetNextState();
            ASSERT_EQ(boss.CurrentState(), State::down);
            const Vec2 at = At(*raven);
            spots.insert({at.x, at.y});
            EXPECT_EQ(raven->GetPosition().z, 0.0f);
            if (c.onPlayer) {
                EXPECT_EQ(at, Vec2(11.5f, -9.0f));
            } else {
                EXPECT_GE(at.x, r.x);
                EXPECT_LE(at.x, r.x + r.width);
                // y is the upper edge and the height is negative here, so y + height is the lower
                // edge.
                EXPECT_LE(at.y, r.y);
                EXPECT_GE(at.y, r.y + r.height);
            }
            // It stays where it landed while coming down.
            Seconds(1.0f);
            EXPECT_EQ(At(*raven), at);
            // Walk, up and flight: three steps bring the boss back to where a swoop begins.
            boss.SetNextState();
            boss.SetNextState();
            boss.SetNextState();
            ASSERT_EQ(boss.CurrentState(), State::flight);
        }
        // Three landings on a still player are one distinct spot; random ones must give three.
        EXPECT_EQ(spots.size(), c.onPlayer ? 1u : 3u);
        // The raven sits on the boss's object and goes with it. The frame lets both removals
        // finish before the next case builds its scene.
        E().Destroy(boss.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }
}

TEST_F(BossRavenTest, OnlyAWalkingRavenCanTouchOrChaseThePlayer) {
    struct Expect {
        State state;
        bool collider;
        bool updates;
        bool marker;
        const char* animation;
    };
    // Six rows, because the first round differs from later ones: flight starts in Idle but
    // afterwards shows Up, as nothing leads back to Idle. Walking has no trigger of its own and
    // keeps Down.
    const Expect expected[] = {
        {State::flight, false, false, false, "Idle"}, {State::down, false, false, false, "Down"},
        {State::walk, true, true, true, "Down"},      {State::up, false, false, false, "Up"},
        {State::flight, false, false, false, "Up"},   {State::down, false, false, false, "Down"},
    };
    ScenePlayer& player = Player({10.0f, -10.0f}, 3);
    BossRaven& boss = MakeRaven({4.0f, -4.0f}, &player);
    Frames(1);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expect& e = expected[i];
        SCOPED_TRACE(std::to_string(i) + " " + BossRaven::Name(e.state));
        if (i > 0)
            boss.SetNextState();
        ASSERT_EQ(boss.CurrentState(), e.state);
        Frames(1);
        EXPECT_EQ(RavenCollider().Enabled(), e.collider);
        EXPECT_EQ(raven->DoUpdates(), e.updates);
        EXPECT_EQ(flag->ActiveSelf(), e.marker);
        EXPECT_EQ(RavenAnimator().CurrentStateName(), e.animation);

        // The player steps 3 units aside; only a walking raven goes after it.
        const Vec2 from = At(*raven);
        // Placed relative to the raven, which in flight is far off the map, so the distance is 3
        // in every state.
        player.Owner().SetPosition(from + Vec2(3.0f, 0.0f));
        Seconds(0.5f);
        const float moved = At(*raven).x - from.x;
        if (e.updates)
            EXPECT_GT(moved, 0.5f);
        else
            EXPECT_EQ(At(*raven), from);
        player.Owner().SetPosition(Vec2(10.0f, -10.0f));
    }
}

TEST_F(BossRavenTest, APlayerAtTheMaximumScoreSeesNoMarkerAndABigOneIsFled) {
    struct Case {
        const char* name;
        int playerLevel;
        bool maxScore;
        bool marker;
        bool chases;
    };
    const Case cases[] = {
        {"small, below the maximum", 3, false, true, true},
        {"small, at the maximum", 3, true, false, true},
        {"big, at the maximum", 5, true, false, false},
    };
    // The level 5 player is not landed on, so that case needs a camera view to choose a spot in.
    MakeCamera({10.0f, -10.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenePlayer& player = Player({10.0f, -10.0f}, c.playerLevel);
        BossRaven& boss = MakeRaven({4.0f, -4.0f}, &player);
        Frames(1);
        // Reaching the maximum while the raven is away: the marker stays hidden.
        player.maxScore = c.maxScore;
        // Called by hand, as the marker could otherwise be hidden merely because nothing refreshed
        // it.
        raven->ToggleEatableMarker();
        EXPECT_FALSE(flag->ActiveSelf());

        boss.SetNextState();
        boss.SetNextState();
        ASSERT_EQ(boss.CurrentState(), State::walk);
        EXPECT_EQ(flag->ActiveSelf(), c.marker);
        // At the maximum even the level 3 player can kill the level 4 raven; below it this one
        // cannot.
        EXPECT_EQ(raven->CanBeKilledBy(player), c.maxScore);

        const Vec2 from = At(*raven);
        // The player stands to the right, so a growing x is a chase and a shrinking one is running
        // away.
        player.Owner().SetPosition(from + Vec2(2.0f, 0.0f));
        Seconds(0.5f);
        const float towards = At(*raven).x - from.x;
        if (c.chases)
            EXPECT_GT(towards, 0.5f);
        else
            EXPECT_LT(towards, -0.5f);
        E().Destroy(boss.Owner());
        E().Destroy(player.Owner());
        Frames(1);
    }
}

TEST_F(BossRavenTest, AnEatenRavenIsNotBroughtBackIntoPlay) {
    ScenePlayer& player = Player({10.0f, -10.0f}, 5);
    player.maxScore = true;
    MakeCamera({10.0f, -10.0f});
    BossRaven& boss = MakeRaven({4.0f, -4.0f}, &player);
    Frames(1);
    boss.SetNextState();
    boss.SetNextState();
    ASSERT_EQ(boss.CurrentState(), State::walk);
    EXPECT_EQ(raven->Kill(), 10);
    ASSERT_FALSE(raven->Owner().IsDestroyPending()) << "its removal animation takes it away";
    // Long enough for a whole cycle and the next walk.
    Seconds(40.0f);
    // If the cycle still ran, the second walk would end by 9 + 1.583 + 14 + 3.75 + 9 = 37.3 s and
    // the third start no sooner than 40.67 s, so at 40 s a walk state means that the cycle has
    // stopped.
    EXPECT_EQ(boss.CurrentState(), State::walk);
    EXPECT_FALSE(RavenCollider().Enabled());
}

}  // namespace
}  // namespace rv::test
