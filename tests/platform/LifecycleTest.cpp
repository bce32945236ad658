/*
 * Pins down the order in which a running engine calls component hooks, and how that order responds
 * to active and enabled flags, time scale, long frames and exceptions. Most tests attach a
 * Recorder, which writes hook names into the fixture's journal, run some frames and compare the
 * journal with the expected list. Fixed updates depend on accumulated time rather than on the
 * frame count, so several comparisons filter them out. The last two tests leave the hooks and
 * cover component and object lookups and the arithmetic of nested transforms.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;
using rv::test::Journal;
using rv::test::Recorder;

namespace {

class LifecycleTest : public test::EngineTest {
protected:
    Journal j;
};

// Clamps n to the journal's size, so a journal that is too short gives a failed comparison instead
// of a read past its end.
std::vector<std::string> FirstOf(const Journal& j, size_t n) {
    return {j.begin(), j.begin() + std::min(n, j.size())};
}

TEST_F(LifecycleTest, FirstFrameHooksComeBeforeTheFirstFixedAndFrameUpdate) {
    GameObject& o = S().CreateObject("o");
    o.AddComponent<Recorder>(&j);
    // Awake and OnEnable run as the component is added to an active object.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    Frames(1);
    // 1/60 s holds no full fixed step yet.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    j.clear();
    // The time held reaches 2/60 s, about 0.033, in the first of these frames. That covers one
    // fixed step of 0.02 s, which must run ahead of the same frame's Update.
    Frames(2);
    EXPECT_EQ(FirstOf(j, 3), (Journal{"FixedUpdate", "Update", "LateUpdate"}));
}

// Start has to come before the fixed steps of a frame and not merely before Update, since fixed
// steps run first.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstFixedUpdate) {
    struct Spawner : ComponentOf<Spawner> {
        Journal* j = nullptr;
        // Keeps the spawner to a single object; without it each frame would add another Recorder
        // to the same journal.
        bool done = false;
        void Update() override {
            if (done)
                return;
            done = true;
            Owner().GetScene()->CreateObject("late").AddComponent<Recorder>(j);
        }
    };
    S().CreateObject("spawner").AddComponent<Spawner>().j = &j;
    Frames(1);
    // The new component is awake and enabled at once, but gets neither Start nor Update in the
    // frame that created it.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"}));
    E().Step(0.05f);  // two fixed steps this frame
    // Stops the test here if the hooks are absent, since the next lines index the journal
    // directly.
    ASSERT_GE(j.size(), 4u);
    EXPECT_EQ(j[2], "Start");
    EXPECT_EQ(j[3], "FixedUpdate");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartUntilEnabled) {
    GameObject& o = S().CreateObject("o");
    // Must come before the component is added, because on an active object Awake and OnEnable
    // would run straight away.
    o.SetActive(false);
    Recorder& r = o.AddComponent<Recorder>(&j);
    r.SetEnabled(false);
    EXPECT_TRUE(j.empty()) << "nothing runs on an inactive object";
    o.SetActive(true);
    EXPECT_EQ(j, (Journal{"Awake"}));
    Frames(3);
    EXPECT_EQ(j, (Journal{"Awake"}));
    r.SetEnabled(true);
    Frames(1);
    // OnEnable and Start come only now, and Awake is not repeated. Fixed steps are filtered out
    // because their number depends on time left over from earlier frames.
    EXPECT_EQ(test::Without(j, "FixedUpdate"),
              (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivationDoesNotRestart) {
    GameObject& parent = S().CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(&j);
    Frames(1);
    j.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched; only the state derived from its parents changes, which is
    // why reactivating the parent is enough to bring it back.
    EXPECT_TRUE(child.ActiveSelf());
    Frames(3);
    EXPECT_EQ(j, (Journal{"OnDisable"})) << "no updates while inactive";
    j.clear();
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(test::Without(j, "FixedUpdate"), (Journal{"OnEnable", "Update", "LateUpdate"}))
        << "Awake and Start run once in a lifetime";
}

TEST_F(LifecycleTest, TimeScaleZeroFreezesFixedStepsButFrameUpdatesGoOnWithZeroDelta) {
    struct Probe : ComponentOf<Probe> {
        int fixed = 0, frames = 0;
        // Starts at -1 so that the zero expected at the end can only have been written by Update.
        float lastDelta = -1;
        void FixedUpdate() override { ++fixed; }
        void Update() override {
            ++frames;
            lastDelta = GetEngine().GetTime().DeltaTime();
        }
    };
    Probe& p = S().CreateObject("p").AddComponent<Probe>();
    Frames(6);
    EXPECT_EQ(p.fixed, 5);  // 0.1 s at 50 Hz
    E().GetTime().SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(p.fixed, 5);
    // The 6 frames before the freeze and the 60 during it all reach Update.
    EXPECT_EQ(p.frames, 66);
    EXPECT_EQ(p.lastDelta, 0.0f);
}

TEST_F(LifecycleTest, CatchUpAfterALongFrameIsCapped) {
    struct Probe : ComponentOf<Probe> {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    Probe& p = S().CreateObject("p").AddComponent<Probe>();
    // At 50 Hz five seconds would ask for 250 fixed steps; the configured maximum cuts that off
    // within one frame.
    E().Step(5.0f);
    EXPECT_LE(p.fixed, E().Config().maxFixedStepsPerFrame);
    p.fixed = 0;
    Frames(3);
    // Three frames are 0.05 s, or two steps and a half, and a remainder may add one more. A
    // backlog that was kept would run many more.
    EXPECT_LE(p.fixed, 3) << "the backlog was dropped, not carried over";
}

TEST_F(LifecycleTest, AFaultInAHookStopsOnlyThatComponent) {
    struct Faulty : ComponentOf<Faulty> {
        // The exception must end inside the engine: its text goes to the log and the component is
        // disabled, while the Recorder on the same object gets both of its updates.
        void Start() override { throw std::runtime_error("Creature has no level!"); }
    };
    GameObject& o = S().CreateObject("o");
    Faulty& f = o.AddComponent<Faulty>();
    o.AddComponent<Recorder>(&j);
    Frames(2);
    EXPECT_FALSE(f.Enabled());
    EXPECT_TRUE(platform::Log::Instance().Contains("Creature has no level!"));
    EXPECT_EQ(std::count(j.begin(), j.end(), "Update"), 2);
}

TEST_F(LifecycleTest, LookupsByTypeAndExactType) {
    struct Base : ComponentOf<Base> {};
    // Naming Base here is what lets a lookup for Base find a Derived, while the exact lookup still
    // tells them apart.
    struct Derived : ComponentOf<Derived, Base> {};
    GameObject& root = S().CreateObject("root");
    GameObject& mid = root.CreateChild("mid");
    GameObject& leaf = mid.CreateChild("leaf");
    Derived& d = leaf.AddComponent<Derived>();
    Base& b = root.AddComponent<Base>();

    EXPECT_EQ(leaf.GetComponent<Base>(), &d) << "is-a finds the derived component";
    EXPECT_EQ(leaf.GetComponentExact<Base>(), nullptr);
    EXPECT_EQ(root.GetComponentExact<Base>(), &b);
    // The search begins at the object itself, so the leaf finds its own component before the
    // root's. Mid has none and climbs to the root.
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), &d);
    EXPECT_EQ(mid.GetComponentInParent<Base>(), &b);
    EXPECT_EQ(root.GetComponentsInChildren<Base>().size(), 2u);

    mid.SetActive(false);
    // The leaf is active by its own flag but sits under an inactive parent, so it counts only when
    // inactive objects are asked for.
    EXPECT_EQ(root.GetComponentsInChildren<Base>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Base>(true).size(), 2u);
    EXPECT_EQ(S().FindObjectsOfType<Derived>().size(), 0u);
    EXPECT_EQ(S().FindObjectsOfType<Derived>(true).size(), 1u);

    leaf.SetTag("Player");
    EXPECT_EQ(S().FindWithTag("Player"), nullptr) << "inactive objects are not found";
    mid.SetActive(true);
    EXPECT_EQ(S().FindWithTag("Player"), &leaf);
    EXPECT_EQ(S().Find("leaf"), &leaf);
    EXPECT_EQ(root.FindChild("mid"), &mid);
    // FindChild looks at direct children only; FindDescendant goes down through mid.
    EXPECT_EQ(root.FindChild("leaf"), nullptr);
    EXPECT_EQ(root.FindDescendant("leaf"), &leaf);
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    GameObject& parent = S().CreateObject("parent");
    parent.SetPosition(Vec2{10, 0});
    parent.SetRotation(90.0f);
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(child.Position().x, 10.0f, 1e-5);
    // Scale comes first, then rotation, then position: (1, 0) doubles to (2, 0), turns to (0, 2)
    // and lands at (10, 2).
    EXPECT_NEAR(child.Position().y, 2.0f, 1e-5);
    EXPECT_NEAR(child.Rotation(), 90.0f, 1e-5);
    child.SetPosition(Vec2{10, -4});
    // The way back undoes this in reverse: (10, -4) less (10, 0) is (0, -4), turned by -90 degrees
    // it is (-4, 0), and halved it is (-2, 0).
    EXPECT_NEAR(child.LocalPosition().x, -2.0f, 1e-5);
    EXPECT_NEAR(child.LocalPosition().y, 0.0f, 1e-5);

    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().x, 10.0f, 1e-5);
    EXPECT_NEAR(child.Position().y, -4.0f, 1e-5);
    // The child's own scale was 1, so leaving the parent must write the parent's factor of 2 into
    // it.
    EXPECT_NEAR(child.LossyScale().x, 2.0f, 1e-5) << "the world scale is kept";

    parent.SetLocalScale({2, 2, 0});
    GameObject& flat = parent.CreateChild("flat");
    flat.SetPosition(Vec2{12, 0});
    EXPECT_NEAR(flat.Position().x, 12.0f, 1e-5) << "a zero z scale is never inverted";
}

}  // namespace
