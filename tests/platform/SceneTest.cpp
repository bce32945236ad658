#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;
using rv::test::Journal;
using rv::test::Recorder;

namespace {

class SceneTest : public test::EngineTest {
protected:
    Journal j;
    void SetUp() override {
        E().RegisterScene("A", [this](Scene& s) {
            GameObject& o = s.CreateObject("a");
            o.AddComponent<Recorder>(&j, "a");
        });
        E().RegisterScene("B", [this](Scene& s) { s.CreateObject("b").AddComponent<Recorder>(&j, "b"); });
    }
};

// The loop has no exit of its own, so it stops only when something outside ends the routine.
struct Looper : ComponentOf<Looper> {
    int ticks = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    void Start() override { StartRoutine(Loop()); }
};

TEST_F(SceneTest, LeavingASceneRunsEveryHookAndEndsItsRoutines) {
    ASSERT_TRUE(E().LoadScene("A"));
    Looper& looper = S().Find("a")->AddComponent<Looper>();
    Frames(3);
    // Drops the start-up entries of scene A, so the comparison below sees only what the switch
    // wrote.
    j.clear();
    const int ticks = looper.ticks;
    ASSERT_TRUE(E().LoadScene("B"));
    // The old scene is torn down before the new one is built. "b.Start" is absent because no frame
    // has run yet.
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    Frames(3);
    EXPECT_EQ(E().Routines().Count(), 0u);
    EXPECT_EQ(S().Name(), "B");
    EXPECT_EQ(S().Find("a"), nullptr);
    (void)ticks;
}

TEST_F(SceneTest, AsyncLoadHappensNextFrameAndRaisesTheChangeNotice) {
    std::vector<std::pair<std::string, std::string>> changes;
    // Subscribing before the first load makes that change count too.
    E().activeSceneChanged.Subscribe(
        [&](const std::string& from, const std::string& to) { changes.emplace_back(from, to); });
    E().LoadScene("A");
    // True means the request was accepted; the active scene stays A until the next frame.
    ASSERT_TRUE(E().LoadSceneAsync("B"));
    EXPECT_EQ(S().Name(), "A");
    Frames(1);
    EXPECT_EQ(S().Name(), "B");
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "A"}, {"A", "B"}}));
}

// Writes what a scene's play depends on: a random draw at its start, then the fixed steps run
// by each frame.
struct Sampler : ComponentOf<Sampler> {
    std::vector<std::string>* out = nullptr;
    int fixedSteps = 0;
    void Start() override {
        out->push_back("draw " + std::to_string(GetEngine().GetRandom().Int(0, 1 << 30)));
    }
    void FixedUpdate() override { ++fixedSteps; }
    void Update() override { out->push_back(std::to_string(fixedSteps)); }
};

TEST_F(SceneTest, ASceneLoadedLaterPlaysAsOneLoadedBeforeAnyFrame) {
    std::vector<std::string> played;
    E().RegisterScene("Sampled",
                      [&](Scene& s) { s.CreateObject("sampler").AddComponent<Sampler>().out = &played; });
    E().LoadScene("Sampled");
    Frames(20);
    const std::vector<std::string> first = std::exchange(played, {});
    // Another scene draws from the random source and leaves the fixed step out of phase.
    E().LoadScene("A");
    Frames(7);
    E().GetRandom().Int(0, 10);
    ASSERT_TRUE(E().LoadSceneAsync("Sampled"));
    // Loaded as that frame ends: nothing of the new scene has run yet.
    Frames(1);
    EXPECT_EQ(S().Name(), "Sampled");
    EXPECT_TRUE(played.empty());
    Frames(20);
    EXPECT_EQ(played, first);
}

TEST_F(SceneTest, ObjectsMarkedToSurviveOutliveSceneLoads) {
    E().LoadScene("A");
    GameObject& music = S().CreateObject("music");
    music.AddComponent<Recorder>(&j, "music");
    // The child is never marked itself; it has to follow its parent into the persistent scene.
    GameObject& note = music.CreateChild("note");
    E().DontDestroyOnLoad(music);
    Frames(1);
    E().LoadScene("B");
    E().LoadScene("A");
    Frames(1);
    EXPECT_EQ(music.GetScene(), &E().PersistentScene());
    EXPECT_EQ(note.GetScene(), &E().PersistentScene());
    EXPECT_EQ(std::count(j.begin(), j.end(), "music.OnDestroy"), 0);
    EXPECT_NE(E().FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    E().LoadScene("A");
    EXPECT_FALSE(E().LoadScene("Nowhere"));
    EXPECT_FALSE(E().LoadSceneAsync("Nowhere"));
    // The frame gives a wrongly queued async load the chance to show itself.
    Frames(1);
    EXPECT_EQ(S().Name(), "A");
    EXPECT_TRUE(Log::Instance().Contains("unknown scene 'Nowhere'"));
}

TEST_F(SceneTest, SyncLoadFromInsideAnUpdateIsSafe) {
    struct Leaver : ComponentOf<Leaver> {
        int after = 0;
        void Update() override {
            GetEngine().LoadScene("B");
            ++after;  // this component is destroyed but its memory lives to the frame's end
        }
    };
    E().LoadScene("A");
    Leaver& l = S().Find("a")->AddComponent<Leaver>();
    // A handle can still be asked after the frame, when the reference l no longer points to a live
    // component.
    Handle<Leaver> h(l);
    Frames(1);
    EXPECT_FALSE(h.Exists());
    EXPECT_EQ(S().Name(), "B");
    Frames(2);
    EXPECT_EQ(S().Name(), "B");
}

TEST_F(SceneTest, EngineShutdownRunsDestroyHooks) {
    E().LoadScene("A");
    Frames(1);
    engine.reset();
    // The journal belongs to the fixture, so it can be read after the engine is gone.
    EXPECT_EQ(j.back(), "a.OnDestroy");
}

}  // namespace
