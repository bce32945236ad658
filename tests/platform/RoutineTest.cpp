/*
 * Checks when routines advance and what ends them, by starting them on a component and stepping
 * the engine a counted number of frames. The routines in Steps append to a list at each stage, so
 * a test reads progress from the list and liveness from the running counts. StartRoutine runs the
 * body up to its first wait within the call; later stages need Frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;

namespace {

class RoutineTest : public test::EngineTest {};

struct Steps : ComponentOf<Steps> {
    std::vector<std::string> seen;
    bool release = false;

    Routine Timed() {
        seen.push_back("begin");
        co_await WaitSeconds(0.5f);
        seen.push_back("after 0.5s");
        co_await NextFrame();
        seen.push_back("next frame");
        // The condition captures this, so the component has to live as long as the wait does.
        co_await WaitUntil([this] { return release; });
        seen.push_back("released");
    }
    Routine Inner() {
        seen.push_back("inner begin");
        co_await WaitSeconds(0.1f);
        seen.push_back("inner end");
    }
    Routine Outer() {
        seen.push_back("outer begin");
        // The awaited routine starts at once, so "inner begin" follows "outer begin" with no frame
        // between them.
        co_await Inner();
        seen.push_back("outer end");
    }
    Routine Forever() {
        for (;;) {
            seen.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Throws() {
        seen.push_back("before");
        // The wait moves the throw out of the StartRoutine call and into a later frame.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWaitThenFollowsGameTime) {
    Steps& s = S().CreateObject("o").AddComponent<Steps>();
    s.StartRoutine(s.Timed());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"begin"}));
    Frames(29);
    EXPECT_EQ(s.seen.size(), 1u) << "29 frames are less than 0.5 s";
    // At 1/60 s a frame, 29 frames give 0.483 s and the 30th completes the half second.
    Frames(1);
    EXPECT_EQ(s.seen.back(), "after 0.5s");
    Frames(1);
    EXPECT_EQ(s.seen.back(), "next frame");
    Frames(5);
    EXPECT_EQ(s.seen.back(), "next frame");
    s.release = true;
    Frames(1);
    EXPECT_EQ(s.seen.back(), "released");
    EXPECT_EQ(s.RunningRoutines(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsTimedWaitsButNotFrameWaits) {
    Steps& s = S().CreateObject("o").AddComponent<Steps>();
    s.StartRoutine(s.Timed());
    E().GetTime().SetTimeScale(0.0f);
    // Ten seconds' worth of frames at normal scale, yet the 0.5 s wait gains nothing.
    Frames(600);
    EXPECT_EQ(s.seen.size(), 1u);
    E().GetTime().SetTimeScale(1.0f);
    // Thirty frames finish the timed wait and one more passes NextFrame, which leaves the routine
    // at its WaitUntil.
    Frames(31);
    EXPECT_EQ(s.seen.back(), "next frame");
    E().GetTime().SetTimeScale(0.0f);
    s.release = true;
    Frames(1);
    EXPECT_EQ(s.seen.back(), "released") << "a wait-until is checked while paused";
}

TEST_F(RoutineTest, AwaitedSubRoutineRunsToItsEndFirst) {
    Steps& s = S().CreateObject("o").AddComponent<Steps>();
    s.StartRoutine(s.Outer());
    EXPECT_EQ(s.seen, (std::vector<std::string>{"outer begin", "inner begin"}));
    // Six frames make 0.1 s. Inner ends and Outer goes on in that same frame, without waiting for
    // another.
    Frames(6);
    EXPECT_EQ(s.seen, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesForGood) {
    GameObject& o = S().CreateObject("o");
    Steps& s = o.AddComponent<Steps>();
    s.StartRoutine(s.Forever());
    s.StartRoutine(s.Outer());
    // By now one routine stands at a frame wait and the other inside an awaited sub-routine, so
    // deactivation has to end both kinds.
    Frames(2);
    o.SetActive(false);
    const size_t ticks = s.seen.size();
    Frames(10);
    o.SetActive(true);
    Frames(10);
    EXPECT_EQ(s.seen.size(), ticks) << "reactivation does not revive ended routines";
    EXPECT_EQ(s.RunningRoutines(), 0u);

    s.StartRoutine(s.Forever());
    E().Destroy(o);
    Frames(1);
    // The count comes from the engine because the component went with its object.
    EXPECT_EQ(E().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    Steps& s = S().CreateObject("o").AddComponent<Steps>();
    s.StartRoutine(s.Forever());
    s.SetEnabled(false);
    Frames(3);
    // One tick comes from the start itself and three from the frames.
    EXPECT_EQ(s.seen.size(), 4u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    struct SelfStop : ComponentOf<SelfStop> {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            Owner().SetActive(false);
            ++after;  // still runs: the routine ends at its next wait
            co_await NextFrame();
            ++after;
        }
    };
    SelfStop& s = S().CreateObject("o").AddComponent<SelfStop>();
    s.StartRoutine(s.Run());
    Frames(5);
    EXPECT_EQ(s.after, 1);
}

TEST_F(RoutineTest, AnErrorEndsTheRoutineAndIsLogged) {
    Steps& s = S().CreateObject("o").AddComponent<Steps>();
    s.StartRoutine(s.Throws());
    // The throw comes in the first frame; the other two show that the engine keeps stepping after
    // it.
    Frames(3);
    EXPECT_EQ(s.RunningRoutines(), 0u);
    EXPECT_TRUE(Log::Instance().Contains("boom"));
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
    GameObject& o = S().CreateObject("o");
    Steps& s = o.AddComponent<Steps>();
    o.SetActive(false);
    s.StartRoutine(s.Forever());
    // Not even the part before the first wait has run.
    EXPECT_TRUE(s.seen.empty());
    EXPECT_EQ(E().Routines().Count(), 0u);
}

}  // namespace
