// Animator controllers: parameters, transitions, state lengths, hooks, frames and freezing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestEngine.h"

namespace rv::platform {
namespace {

// Idle (loops, 1 s, two frames) --Go--> Run (0.4 s) --!Running--> Idle;
// any state --Die--> Dead (0.5 s, once) --exit--> Gone; Idle --Speed > 2--> Run.
const char* CONTROLLER = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Running", "type": "bool", "default": true},
                 {"name": "Die", "type": "trigger"}, {"name": "Speed", "type": "float"},
                 {"name": "Count", "type": "int"}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "length": 1.0}, {"name": "Run", "length": 0.4},
             {"name": "Dead", "length": 0.5, "loop": false}, {"name": "Gone", "length": 1.0}],
  "transitions": [
    {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Die"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 2}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Running", "mode": "false"}]},
    {"from": "Dead", "to": "Gone", "exitTime": 1.0}
  ]})";

// Parses the text anew on each call, so each fixture gets a controller of its own.
std::shared_ptr<AnimatorController> Controller() {
    return AnimatorController::FromJson(nlohmann::json::parse(CONTROLLER), nullptr);
}

// Records enter and exit calls into a shared list.
class Recorder final : public StateHookOf<Recorder> {
public:
    // The list is held by shared pointer, so several recorders, and copies of them, write into the
    // one list that the test reads.
    explicit Recorder(std::shared_ptr<std::vector<std::string>> log_) : log(std::move(log_)) {}
    void OnStateEnter(Animator&, const StateInfo& s) override {
        // std::to_string writes six decimals, so the first four characters of "0.400000" give
        // "0.40". The expected strings in the tests depend on this cut.
        log->push_back("enter " + s.name + " " + std::to_string(s.length).substr(0, 4));
    }
    void OnStateExit(Animator&, const StateInfo& s) override { log->push_back("exit " + s.name); }
    std::shared_ptr<std::vector<std::string>> log;
};

// One animated object with a recorder on each of the four states. They share a list, so the order
// of calls across states can be checked. The hooks are added after the animator exists, so the
// first "enter Idle" can be recorded only if it is delivered later than AddComponent.
class AnimatorTest : public test::EngineTest {
protected:
    AnimatorTest() : log(std::make_shared<std::vector<std::string>>()) {
        object = &S().CreateObject("animated");
        animator = &object->AddComponent<Animator>(Controller());
        for (const char* s : {"Idle", "Run", "Dead", "Gone"})
            animator->AddStateHook<Recorder>(s, log);
    }
    // Frames of 1/50 s: whole fixed steps, easy times.
    void Seconds(float s) { E().RunFrames(static_cast<int>(s * 50 + 0.5f), 0.02f); }

    GameObject* object;
    Animator* animator;
    std::shared_ptr<std::vector<std::string>> log;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsEnterHook) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Seconds(0.5f);
    EXPECT_EQ(*log, (std::vector<std::string>{"enter Idle 1.00"}));
    // At 0.02 s a frame and a length of 1 s, one frame is 0.02 of the state. The tolerance of 0.03
    // therefore allows a difference of one frame, but not of two.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.03f);
    Seconds(1.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 1.5f, 0.03f);  // a looping state counts its loops
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsUsedUp) {
    Seconds(0.1f);
    // Run must find Running true, or its transition back to Idle would be open as soon as it is
    // entered.
    animator->SetBool("Running", true);
    animator->SetTrigger("Go");
    // This is exactly one frame: 0.02 * 50 + 0.5 = 1.5, cut to 1.
    Seconds(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_EQ(log->back(), "enter Run 0.40");
    // The old state's exit has to come before the new state's enter.
    EXPECT_EQ((*log)[log->size() - 2], "exit Idle");
    animator->SetBool("Running", false);
    Seconds(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Seconds(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // the trigger did not fire twice
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
    Seconds(0.1f);
    // Play goes to Run without a transition, so nothing on the way can use up a trigger.
    animator->Play("Run");
    animator->SetTrigger("Go");  // no transition out of Run uses it
    Seconds(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    animator->SetBool("Running", false);
    // One frame must end in Idle although Go is still set and would lead straight on to Run: a
    // single transition is taken per frame.
    Seconds(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Set back before the next frame, so that Run is not left again once the waiting trigger leads
    // there.
    animator->SetBool("Running", true);
    Seconds(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");  // the waiting trigger fired at once
    animator->SetBool("Running", false);
    Seconds(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");  // and was used up
}

TEST_F(AnimatorTest, FloatConditionsCompareWithTheirThreshold) {
    Seconds(0.1f);
    struct Case {
        float speed;
        const char* state;
    };
    // The middle case is the boundary: 2.0 is not greater than the threshold 2, so Idle stays. Go
    // is not set in this test, which leaves Speed as the only way into Run.
    for (Case c : {Case{1.0f, "Idle"}, Case{2.0f, "Idle"}, Case{2.5f, "Run"}}) {
        // Puts each case at the same starting point, whatever state the one before ended in.
        animator->Play("Idle");
        animator->SetFloat("Speed", c.speed);
        Seconds(0.02f);
        EXPECT_EQ(animator->CurrentStateName(), c.state) << "speed " << c.speed;
    }
}

TEST_F(AnimatorTest, ANonLoopingStateLeavesAfterItsLength) {
    Seconds(0.1f);
    animator->speed = 2.0f;  // twice as fast: the 0.5 s state lasts 0.25 s
    animator->SetTrigger("Die");
    Seconds(0.02f);
    ASSERT_EQ(animator->CurrentStateName(), "Dead");
    // The reported length already includes the speed: 0.5 / 2 = 0.25. The enter hook receives the
    // same value.
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 0.25f);
    EXPECT_EQ(log->back(), "enter Dead 0.25");
    Seconds(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
    // Ten frames are 0.2 s, and 0.2 / 0.25 = 0.8. One frame is 0.08 here, far more than the
    // tolerance, so the frame that entered Dead must not have added time to it.
    EXPECT_NEAR(animator->NormalizedTime(), 0.8f, 0.01f);
    // Three more frames make 0.26 s, just past the 0.25 s at which the exit time of 1.0 is
    // reached.
    Seconds(0.06f);
    EXPECT_EQ(animator->CurrentStateName(), "Gone");
    EXPECT_EQ((*log)[log->size() - 2], "exit Dead");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterItsTarget) {
    Seconds(0.1f);
    animator->SetTrigger("Die");
    Seconds(0.1f);
    // Dead is already running when the trigger is set again. The two waits add up to 0.2 s, short
    // of its 0.5 s, so the exit to Gone, from where Die could lead to Dead once more, plays no
    // part.
    animator->SetTrigger("Die");
    Seconds(0.1f);
    EXPECT_EQ(std::count(log->begin(), log->end(), "enter Dead 0.50"), 1);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTimeTransitionsAndHooks) {
    Seconds(0.3f);
    const float t = animator->NormalizedTime();
    E().GetTime().SetTimeScale(0.0f);
    // Set while time stands still: the 50 frames that follow must not act on it, yet it must be
    // kept, because the first frame at normal scale goes to Dead.
    animator->SetTrigger("Die");
    Seconds(1.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), t);
    E().GetTime().SetTimeScale(1.0f);
    Seconds(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Dead");
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    Seconds(0.3f);
    const float t = animator->NormalizedTime();
    animator->SetEnabled(false);
    // A disabled animator still takes the trigger and holds it. The first frame after enabling
    // uses it.
    animator->SetTrigger("Go");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), t);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetEnabled(true);
    Seconds(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, CopiesHaveTheirOwnHooksAndState) {
    Seconds(0.1f);
    // The copy is made while the original is in Idle, and it enters Idle itself: that is the
    // second "enter Idle" counted below.
    GameObject& copy = E().Instantiate(*object);
    Animator* other = copy.GetComponent<Animator>();
    Seconds(0.1f);
    // Only the copy gets the trigger, so the original staying in Idle shows that parameters are
    // not shared.
    other->SetTrigger("Die");
    Seconds(0.1f);
    EXPECT_EQ(other->CurrentStateName(), "Dead");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The copy's hooks share the recorder's list (copied pointer), so both enters are logged once each.
    EXPECT_EQ(std::count(log->begin(), log->end(), "enter Idle 1.00"), 2);
    EXPECT_EQ(std::count(log->begin(), log->end(), "enter Dead 0.50"), 1);
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredWithOneWarning) {
    animator->SetBool("Nope", true);
    animator->SetBool("Nope", true);
    // Running is a bool that is true by default, and the call must leave that value alone.
    animator->SetFloat("Running", 3);  // wrong type
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_TRUE(animator->GetBool("Running"));
    EXPECT_EQ(Log::Instance().Count("no parameter 'Nope'"), 1u);
}

TEST(AnimatorControllerTest, InconsistentDataIsRefused) {
    // In order: no states, a default state that does not exist, a length of zero, a transition to
    // an unknown state, one with neither condition nor exit time, a condition on an undeclared
    // parameter, and an unknown parameter type.
    const char* cases[] = {
        R"({"states": []})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"states": [{"name": "A", "length": 0}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x"}]}]})",
        R"({"parameters": [{"name": "x", "type": "colour"}], "states": [{"name": "A"}]})",
    };
    // Parsing happens inside the expectation and throws a std::exception as well, so each case has
    // to be valid JSON to test the controller's own checks.
    for (const char* c : cases)
        EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(c), nullptr), std::exception) << c;
}

TEST_F(AnimatorTest, FramesFollowTheStateTimeOnTheSpriteRenderer) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State walk{"Walk", 0.4f, true, 1.0f, {}};
    for (uint32_t rgba : {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu, 0xffffffffu})
        walk.frames.push_back(std::make_shared<Sprite>(Texture::Solid(2, 2, rgba)));
    // The state is copied into the controller here, so its frames have to be added before. Both
    // copies hold the same sprite pointers, which is why comparing pointers works below.
    c->states.push_back(walk);
    c->defaultState = "Walk";
    GameObject& o = S().CreateObject("walker");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& a = o.AddComponent<Animator>(c);
    Seconds(0.02f);
    EXPECT_EQ(sprite.sprite, walk.frames[0]);
    const auto& frames = a.Controller()->FindState("Walk")->frames;
    struct Case {
        float after;
        int frame;
    };
    // Four frames over 0.4 s last 0.1 s each, so every step of five engine frames moves on by one
    // picture. The fourth step wraps from 3 to 0 because the state loops.
    for (Case k : {Case{0.1f, 1}, Case{0.1f, 2}, Case{0.1f, 3}, Case{0.1f, 0}}) {
        Seconds(k.after);
        EXPECT_EQ(a.CurrentFrame(), k.frame);
        EXPECT_EQ(sprite.sprite, frames[k.frame]);
    }
}

}  // namespace
}  // namespace rv::platform
