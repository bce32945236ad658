// Instantiate, destruction and weak handles.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;
using rv::test::Journal;
using rv::test::Recorder;

namespace {

class ObjectsTest : public test::EngineTest {
protected:
    Journal j;
};

// Holds one plain value and two handles, to show that a copy gets its own data and that its
// handles are redirected.
struct Stats : ComponentOf<Stats> {
    std::vector<int> values{1, 2, 3};
    Handle<GameObject> target;  // may point inside or outside the copied tree
    Handle<Stats> sibling;
    // Points each handle at the matching copy when its target was cloned along; a target outside
    // the tree is left as it was.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(target);
        map.Remap(sibling);
    }
};

// Builds a template with handles pointing both into and out of its tree, then checks that
// Instantiate yields a live, separate object.
TEST_F(ObjectsTest, CopyOfATemplateIsInPlayUnderTheTemplatesParentAndSharesNoState) {
    GameObject& level = S().CreateObject("level");
    GameObject& outside = S().CreateObject("outside");
    GameObject& tmpl = S().CreateTemplate("wolf", &level);
    tmpl.AddComponent<Recorder>(&j);
    GameObject& eye = tmpl.CreateChild("eye");
    Stats& st = tmpl.AddComponent<Stats>();
    Stats& eyeStats = eye.AddComponent<Stats>();
    st.target = eye;
    st.sibling = eyeStats;
    // Points out of the copied tree, so the copy must go on referring to this same object.
    eyeStats.target = outside;

    Frames(3);
    EXPECT_TRUE(j.empty()) << "a template is out of play";
    EXPECT_FALSE(tmpl.InPlay());
    EXPECT_EQ(S().FindObjectsOfType<Stats>().size(), 0u);

    GameObject& copy = E().Instantiate(tmpl);
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable"})) << "created hooks run inside Instantiate";
    EXPECT_EQ(copy.Parent(), &level);
    EXPECT_TRUE(copy.InPlay());
    EXPECT_FALSE(copy.IsTemplate());

    Stats* cs = copy.GetComponent<Stats>();
    ASSERT_NE(cs, &st);
    // Changes the copy alone; if the vector were shared, the template's would grow to 4 as well.
    cs->values.push_back(4);
    EXPECT_EQ(st.values.size(), 3u);
    GameObject* copiedEye = copy.FindChild("eye");
    ASSERT_NE(copiedEye, nullptr);
    EXPECT_TRUE(cs->target.Is(copiedEye)) << "references inside the tree point into the copy";
    // The target is a component on another object of the tree, so remapping has to cover
    // components as well as objects.
    EXPECT_TRUE(cs->sibling.Is(copiedEye->GetComponent<Stats>()));
    EXPECT_TRUE(copiedEye->GetComponent<Stats>()->target.Is(&outside)) << "references out of the tree stay";

    Frames(1);
    EXPECT_EQ(test::Without(j, "FixedUpdate"),
              (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}))
        << "only the copy runs";
}

TEST_F(ObjectsTest, CopyKeepsActiveAndEnabledFlags) {
    GameObject& tmpl = S().CreateTemplate("npc");
    Recorder& r = tmpl.AddComponent<Recorder>(&j);
    r.SetEnabled(false);  // a species script waits for its Init
    GameObject& inactiveChild = tmpl.CreateChild("marker");
    inactiveChild.SetActive(false);

    GameObject& copy = E().Instantiate(tmpl, Vec2{3, 4}, 90.0f);
    // The disabled flag is in place before the hooks run, otherwise OnEnable would appear here
    // too.
    EXPECT_EQ(j, (Journal{"Awake"}));
    EXPECT_FALSE(copy.GetComponent<Recorder>()->Enabled());
    EXPECT_FALSE(copy.FindChild("marker")->ActiveSelf());
    EXPECT_EQ(copy.Position().XY(), (Vec2{3, 4}));
    EXPECT_FLOAT_EQ(copy.Rotation(), 90.0f);

    copy.GetComponent<Recorder>()->SetEnabled(true);
    Frames(1);
    // No filter is needed for fixed updates: this is the first frame, and 1/60 s holds no full
    // fixed step.
    EXPECT_EQ(j, (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(ObjectsTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesSeeIt) {
    GameObject& parent = S().CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    parent.AddComponent<Recorder>(&j, "parent");
    child.AddComponent<Recorder>(&j, "child");
    // Weak handles neither keep the objects alive nor dangle; after the frame they report that the
    // target is gone.
    Handle<GameObject> hp(parent), hc(child);
    Frames(1);
    j.clear();

    E().Destroy(parent);
    EXPECT_TRUE(hp.Exists()) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(hp.Exists());
    EXPECT_FALSE(hc.Exists());
    EXPECT_EQ(hp.Get(), nullptr);
    // This frame's updates ran, then the disabled hooks, then OnDestroy children first.
    Journal tail(j.end() - 4, j.end());
    // The whole tree is disabled from the parent down before anything is destroyed, and
    // destruction then goes from the child up.
    EXPECT_EQ(tail, (Journal{"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_EQ(S().RootCount(), 0u);
}

TEST_F(ObjectsTest, DestroyAfterADelayCountsGameTime) {
    GameObject& o = S().CreateObject("o");
    Handle<GameObject> h(o);
    E().Destroy(o, 1.0f);
    // 59 frames come to about 0.983 s, just short of the delay. The 300 paused frames add nothing,
    // so the next running frame is the 60th and completes the second.
    Frames(59);
    EXPECT_TRUE(h.Exists());
    E().GetTime().SetTimeScale(0.0f);
    Frames(300);
    EXPECT_TRUE(h.Exists()) << "paused time does not count";
    E().GetTime().SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FALSE(h.Exists());
}

TEST_F(ObjectsTest, DestroyingAComponentLeavesTheObject) {
    GameObject& o = S().CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>(&j);
    Handle<Recorder> h(r);
    // Takes the component, not its owner, so the object must outlive it.
    E().Destroy(r);
    Frames(1);
    EXPECT_FALSE(h.Exists());
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(o.Exists());
    EXPECT_EQ(j.back(), "OnDestroy");
}

TEST_F(ObjectsTest, DestroyedComponentsGetNoMoreUpdatesInTheSameFrame) {
    struct Killer : ComponentOf<Killer> {
        Handle<GameObject> victim;
        void Update() override {
            // In later frames the victim is gone and the handle tests false, so nothing is
            // dereferenced or destroyed twice.
            if (victim)
                GetEngine().Destroy(*victim);
        }
    };
    S().CreateObject("killer").AddComponent<Killer>().victim = S().CreateObject("victim");
    S().Find("victim")->AddComponent<Recorder>(&j);
    Frames(1);
    // Destroy is deferred: the victim still gets this frame's update.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Update"), 1);
    Frames(3);
    // Three more frames add no update, so the count stays at the one from the frame of the
    // destroy.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Update"), 1);
}

TEST_F(ObjectsTest, TheSameEngineGivesTheSameRandomSequenceForTheSameSeed) {
    std::vector<int> a;
    for (int i = 0; i < 50; ++i)
        a.push_back(E().GetRandom().Int(1, 6));
    // The second sequence must begin again from the seed; a generator that lived on across engines
    // would continue where the first left off.
    RestartEngine();
    std::vector<int> b;
    for (int i = 0; i < 50; ++i)
        b.push_back(E().GetRandom().Int(1, 6));
    EXPECT_EQ(a, b);
    EXPECT_EQ(*std::min_element(a.begin(), a.end()), 1) << "both ends are reachable";
    EXPECT_EQ(*std::max_element(a.begin(), a.end()), 6);
}

}  // namespace
