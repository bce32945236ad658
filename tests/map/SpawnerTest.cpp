// The free-roaming spawner on a tiny grid: line-up counts, the pre-cache, the top-up clock,
// name suffixes, failed and dropped requests, and worker threads across its destruction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/PathSearchWorkers.h"
#include "map/Spawner.h"
#include "map/SpawnerScene.h"
#include "npc/NPCMove.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Log;
using platform::Vec2;
using platform::Vec3;

constexpr float FRAME = 1.0f / 60.0f;

// The grid is a member so that a test can block or look up the same cells its spawner searches.
// The spawners themselves are locals of each test.
class SpawnerTest : public SpawnerScene {
protected:
    explicit SpawnerTest(platform::EngineConfig config = {}) : SpawnerScene(std::move(config)) {}
    // Builds a fresh grid and a spawner on it. Each call replaces `grid`, so the member belongs to
    // the spawner made last. An empty line-up leaves nothing to top up, so the queue then holds
    // just what the test enqueues.
    std::unique_ptr<Spawner> Make(std::vector<NPCInfo> lineUp, int cells = 4,
                                  std::optional<bool> ordered = std::nullopt) {
        float radius = 0.0f;
        // Grid writes the spawn circle's radius through the pointer, so this must run before the
        // spawner is constructed with it.
        grid = Grid(cells, &radius);
        return std::make_unique<Spawner>(grid, radius, std::move(lineUp), ordered);
    }
    // Advances the spawner until `done` holds; false if it never does.
    template <class F>
    static bool UpdateUntil(Spawner& s, F done, int limit = 600) {
        // The condition is checked before each update, so one that already holds costs no update.
        // The default limit of 600 updates at FRAME is ten seconds of spawner time.
        for (int i = 0; i < limit && !done(); ++i)
            s.Update(FRAME);
        // Asked once more because the last allowed update may have made it true. The predicate
        // therefore runs more often than Update and must have no side effects.
        return done();
    }

    std::shared_ptr<MapGrid> grid;
};

TEST_F(SpawnerTest, MissingCreaturesCountLiveEnabledCopiesOfTheClassAndItsVariants) {
    GameObject& variant = Template("SmallBeetle7NPC", "SmallBeetle7", 1);
    struct Case {
        const char* name;
        int max;
        int liveBeetles;
        int liveVariants;
        int disabledBeetles;
        size_t missing;
    };
    // A case's result is max minus the enabled creatures, floored at zero: 3 allowed with 1 beetle
    // gives 2, while 1 beetle plus 2 variants gives 0.
    const Case cases[] = {
        {"all there", 5, 5, 0, 0, 0},
        {"more than allowed, never negative", 5, 7, 0, 0, 0},
        {"two missing", 3, 1, 0, 0, 2},
        {"variants count for their species", 3, 1, 2, 0, 0},
        {"disabled creatures do not count", 3, 1, 0, 2, 2},
        {"none allowed", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto spawner = Make({{beetle, c.max, NPCInfo::Size::small}});
        std::vector<GameObject*> made;
        for (int i = 0; i < c.liveBeetles; ++i)
            made.push_back(&Live(*beetle, {{1, -1}}).Owner());
        for (int i = 0; i < c.liveVariants; ++i)
            made.push_back(&Live(variant, {{1, -1}}).Owner());
        for (int i = 0; i < c.disabledBeetles; ++i) {
            NPC& npc = Live(*beetle, {{1, -1}});
            npc.SetEnabled(false);
            // A disabled creature is left out of the count but still exists, so it goes on the
            // clean-up list like the others.
            made.push_back(&npc.Owner());
        }
        // The list has one entry for each missing creature, not one for each species, so its size
        // is the number to compare.
        const auto missing = spawner->FindNPCsToCreate();
        EXPECT_EQ(missing.size(), c.missing);
        for (const auto& m : missing)
            EXPECT_TRUE(m.Is(beetle));
        for (GameObject* o : made)
            E().Destroy(*o);
        // A frame runs after the Destroy calls so that the next case starts its count without this
        // case's creatures.
        Frames(1);
    }

    // A variant's entry does not count the species it derives from.
    Live(*beetle, {{1, -1}});
    // The live beetle leaves the variant's single place open: 1 variant and 2 ants make three
    // entries, in line-up order.
    auto spawner = Make({{&variant, 1, NPCInfo::Size::small}, {ant, 2, NPCInfo::Size::small}});
    const auto missing = spawner->FindNPCsToCreate();
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_TRUE(missing[0].Is(&variant));
    EXPECT_TRUE(missing[1].Is(ant));
    EXPECT_TRUE(missing[2].Is(ant));
}

TEST_F(SpawnerTest, PreCacheDeliversExactlyItsCountOnceAndDisablesTheSpawner) {
    auto spawner = Make({{beetle, 2, NPCInfo::Size::small}, {ant, 1, NPCInfo::Size::small}});
    // Switched off first, so that finding it enabled after the call shows that PreCache itself
    // turns it on.
    spawner->isEnabled = false;
    int calls = 0;
    std::vector<Spawner::PreCalculatedItem> received;
    spawner->PreCache([&](const std::vector<Spawner::PreCalculatedItem>& items) {
        ++calls;
        // Copied out of the callback's argument, so the checks below don't depend on how long the
        // spawner keeps its list.
        received = items;
        // The spawner is already off when the callback runs, so a callback that wants it to go on
        // must enable it itself.
        EXPECT_FALSE(spawner->isEnabled);
    });
    EXPECT_TRUE(spawner->isEnabled);
    EXPECT_TRUE(spawner->PreCalculateMode());
    // The number is fixed at the call from what is missing: 2 beetles and 1 ant.
    EXPECT_EQ(spawner->PreCalculateNumber(), 3);

    ASSERT_TRUE(UpdateUntil(*spawner, [&] { return calls > 0; }));
    ASSERT_EQ(received.size(), 3u);
    int beetles = 0;
    // Entries are counted by species rather than by position, since searches may finish in another
    // order than they were queued. Two beetles among three entries leave one ant.
    for (const auto& item : received) {
        EXPECT_FALSE(item.path.empty());
        beetles += item.proto.Is(beetle) ? 1 : 0;
    }
    EXPECT_EQ(beetles, 2);
    EXPECT_FALSE(spawner->isEnabled);
    EXPECT_FALSE(spawner->PreCalculateMode());
    // A pre-cache hands over prototypes and paths. It puts no creature into the scene.
    EXPECT_EQ(LiveCount(), 0u);

    // Disabled: nothing more, however long it waits.
    for (int i = 0; i < 200; ++i)
        spawner->Update(FRAME);
    // 200 updates at 1/60 s are about 3.3 s, well past the one-second wait after which an enabled
    // spawner would top up.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LiveCount(), 0u);
    EXPECT_EQ(spawner->QueueSize(), 0u);
}

TEST_F(SpawnerTest, APreCacheFillsEveryFreeSlotAndTakesEveryResultOfTheFrameBefore) {
    // In ordered mode the spawner waits for each result, so what every update takes and starts
    // doesn't depend on thread timing.
    auto spawner = Make({{beetle, 12, NPCInfo::Size::small}}, 4, true);
    int calls = 0;
    size_t received = 0;
    spawner->PreCache([&](const std::vector<Spawner::PreCalculatedItem>& items) {
        ++calls;
        received = items.size();
    });
    spawner->Update(FRAME);
    // Twelve requests meet ten slots, so ten start and two stay queued.
    EXPECT_EQ(spawner->ThreadsStarted(), Spawner::MAX_THREADS) << "every free slot in the first frame";
    EXPECT_EQ(spawner->QueueSize(), 2u);
    spawner->Update(FRAME);
    EXPECT_EQ(spawner->ThreadsStarted(), 2) << "the first ten taken, the last two started";
    EXPECT_EQ(spawner->QueueSize(), 0u);
    EXPECT_EQ(calls, 0);
    spawner->Update(FRAME);
    // The third update takes the last two results. The callback comes once, with all 12 together,
    // not in batches of ten and two.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, 12u);
    EXPECT_FALSE(spawner->isEnabled);
}

TEST_F(SpawnerTest, APreCacheWithNothingToCreateSaysSoAndNeverCompletes) {
    Live(*beetle, {{1, -1}});
    // Neither entry leaves a gap: the one beetle allowed is alive, and no ants are allowed.
    auto spawner = Make({{beetle, 1, NPCInfo::Size::small}, {ant, 0, NPCInfo::Size::small}});
    Log::Instance().Clear();
    bool called = false;
    spawner->PreCache([&](const auto&) { called = true; });
    EXPECT_EQ(spawner->PreCalculateNumber(), 0);
    EXPECT_EQ(Log::Instance().Count("Spawner.PreCache: no creature to create"), 1u);
    for (int i = 0; i < 200; ++i)
        spawner->Update(FRAME);
    EXPECT_FALSE(called);
    // The mode stays on because completion is triggered by a result and none will come. A caller
    // can't rely on the callback when the line-up is already full.
    EXPECT_TRUE(spawner->PreCalculateMode());
    EXPECT_TRUE(spawner->isEnabled);
}

TEST_F(SpawnerTest, TopUpWaitsForAnIdleSecondAndForSearchesInFlight) {
    auto spawner = Make({{beetle, 2, NPCInfo::Size::small}});
    int answers = 0;
    const Vec3 from(0.5f, -0.5f, 0.0f), to(3.5f, -3.5f, 0.0f);

    spawner->Update(0.5f);
    spawner->Update(0.4f);
    EXPECT_FLOAT_EQ(spawner->Timer(), 0.9f);
    spawner->Enqueue(beetle, from, to, [&](const std::vector<Vec2>& path) {
        ++answers;
        EXPECT_FALSE(path.empty());
    });
    // A step of zero starts the search without moving the clock. The answer is never given in the
    // update that starts the search, hence the zero below.
    spawner->Update(0.0f);
    EXPECT_EQ(spawner->ThreadsStarted(), 1);
    EXPECT_EQ(answers, 0);

    // 1.1 s idle, but a search is in flight: no top-up, and the clock runs on.
    spawner->Update(0.2f);
    // The answer is collected in the same update that holds back the top-up, so the spawner counts
    // as idle only from the next update on.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(spawner->ThreadsStarted(), 0);
    EXPECT_EQ(spawner->QueueSize(), 0u);
    EXPECT_NEAR(spawner->Timer(), 1.1f, 1e-6f);

    // Nothing in flight now: the two missing beetles are queued, one search starts.
    spawner->Update(0.0f);
    // A top-up sets the clock back to exactly zero instead of subtracting a second from it.
    EXPECT_EQ(spawner->Timer(), 0.0f);
    // Outside a pre-cache one search starts per update, even with slots free: two beetles are
    // queued, one starts and one waits.
    EXPECT_EQ(spawner->ThreadsStarted(), 1);
    EXPECT_EQ(spawner->QueueSize(), 1u);

    // Exactly one second is not more than one.
    auto idle = Make({{beetle, 1, NPCInfo::Size::small}});
    // 0.5 is exact in binary, so two steps add up to exactly 1.0 and the test really hits the
    // limit.
    idle->Update(0.5f);
    idle->Update(0.5f);
    // Queue and searches are added together because a top-up may start its first search at once,
    // which would hide it from the queue size alone.
    EXPECT_EQ(idle->QueueSize() + static_cast<size_t>(idle->ThreadsStarted()), 0u);
    idle->Update(0.001f);
    EXPECT_EQ(idle->ThreadsStarted(), 1);
}

TEST_F(SpawnerTest, SpawnedCreaturesAreNumberedPerSpawnerAndWalkTheirPath) {
    auto beetles = Make({{beetle, 2, NPCInfo::Size::small}});
    auto ants = Make({{ant, 1, NPCInfo::Size::small}});
    std::vector<Vec2> answered;
    // This request only answers its callback and spawns nothing: the counter below is 2 from the
    // line-up's two beetles, not 3.
    beetles->Enqueue(beetle, Vec3(0.5f, -0.5f, 0.0f),
                     [&](const std::vector<Vec2>& path) { answered = path; });
    for (int i = 0; i < 300; ++i) {
        beetles->Update(FRAME);
        ants->Update(FRAME);
    }
    EXPECT_FALSE(answered.empty());
    EXPECT_EQ(beetles->SpawningCounter(), 2);
    EXPECT_EQ(ants->SpawningCounter(), 1);

    std::vector<std::string> names;
    for (NPC* npc : E().FindObjectsOfType<NPC>()) {
        names.push_back(npc->Owner().Name());
        EXPECT_TRUE(npc->Enabled());
        // The loop updates the spawners and not the scene, so each creature has its path but
        // hasn't taken a step along it.
        EXPECT_EQ(npc->Move().CurrentIndex(), 0);
        ASSERT_FALSE(npc->Move().CurrentPath().empty());
        EXPECT_TRUE(npc->Owner().Parent() == levelObject);
    }
    // Sorted so that the comparison doesn't depend on the order in which the engine finds objects.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ant1", "SmallBeetle1", "SmallBeetle2"}));
}

TEST_F(SpawnerTest, RequestsOffTheGridAreDroppedWithoutAnAnswer) {
    // Each ordering comparison with a NaN is false, so a bounds check that only asks whether a
    // value is too small or too large would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec3 start;
        std::optional<Vec3> end;
    };
    const Case cases[] = {
        {"start far outside", {100.0f, 100.0f, 0.0f}, std::nullopt},
        {"start just left of the grid", {-2.5f, -2.0f, 0.0f}, Vec3(2.0f, -2.0f, 0.0f)},
        {"end outside", {2.0f, -2.0f, 0.0f}, Vec3(2.0f, 40.0f, 0.0f)},
        {"start not a number", {nan, -2.0f, 0.0f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto spawner = Make({});
        int answers = 0;
        auto count = [&](const std::vector<Vec2>&) { ++answers; };
        if (c.end)
            spawner->Enqueue(beetle, c.start, *c.end, count);
        else
            spawner->Enqueue(beetle, c.start, count);
        for (int i = 0; i < 10; ++i)
            spawner->Update(FRAME);
        // A dropped request isn't reported through its callback, unlike a fixed request without a
        // path, which is answered with an empty one.
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(spawner->ThreadsStarted(), 0);
        EXPECT_EQ(spawner->QueueSize(), 0u);
    }
}

TEST_F(SpawnerTest, NoPathRetriesRandomRequestsAndAnswersFixedOnesWithNothing) {
    auto spawner = Make({});
    // Every cell blocks the beetle's level.
    for (int x = 0; x < grid->Width(); ++x)
        for (int y = 0; y < grid->Height(); ++y)
            grid->GetCell(x, y)->pathNode.SetLevelLock(1, 1);

    int answers = 0;
    // Starts at a length no search here can give, so a zero afterwards proves that the callback
    // ran and received an empty path.
    size_t lastLength = 99;
    spawner->Enqueue(beetle, Vec3(2.0f, -2.0f, 0.0f), [&](const std::vector<Vec2>& path) {
        ++answers;
        lastLength = path.size();
    });
    spawner->Enqueue(beetle, [&](const std::vector<Vec2>&) { ++answers; });
    for (int i = 0; i < 30; ++i)
        spawner->Update(FRAME);
    // Both callbacks raise the same counter, so 1 means the fixed start was answered once and the
    // random request not at all.
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(lastLength, 0u);
    // The random one is always back in the queue or searching again.
    EXPECT_EQ(spawner->QueueSize() + static_cast<size_t>(spawner->ThreadsStarted()), 1u);
    EXPECT_EQ(LiveCount(), 0u);
}

TEST_F(SpawnerTest, DebugModeLogsEachSearchAndDrawsFoundPaths) {
    auto spawner = Make({});
    spawner->isDebug = true;
    auto& debug = platform::RenderSystem::Of(E()).Debug();
    debug.ClearList();
    Log::Instance().Clear();
    size_t length = 0;
    spawner->Enqueue(beetle, Vec3(0.5f, -0.5f, 0.0f), Vec3(3.5f, -2.5f, 0.0f),
                     [&](const std::vector<Vec2>& path) { length = path.size(); });
    // The same cell twice, blocked: no path.
    grid->GetCell(Vec3(2.5f, -3.5f, 0.0f))->pathNode.SetLevelLock(1, 3);
    // The lock is set before the first update, so both searches see it. The first route runs from
    // row 0 to row 2 and doesn't need this cell in row 3.
    spawner->Enqueue(beetle, Vec3(2.5f, -3.5f, 0.0f), Vec3(2.5f, -3.5f, 0.0f),
                     [](const std::vector<Vec2>&) {});
    for (int i = 0; i < 4; ++i)
        spawner->Update(FRAME);
    // Diagonal steps count as one: 3 columns and 2 rows apart take 3 steps, which makes 4 cells
    // and so 3 lines.
    ASSERT_EQ(length, 4u);
    EXPECT_TRUE(Log::Instance().Contains("FindPathThread started #1"));
    EXPECT_TRUE(Log::Instance().Contains("FindPathThread stopped #1 - the path has been found"));
    EXPECT_TRUE(Log::Instance().Contains("FindPathThread stopped #2 - the path was not found"));
    // One line from each cell's predecessor to it.
    ASSERT_EQ(debug.lines.size(), length - 1);
    for (const auto& line : debug.lines)
        EXPECT_EQ(line.color, platform::Color::Red());

    spawner->isDebug = false;
    Log::Instance().Clear();
    spawner->Enqueue(beetle, Vec3(0.5f, -0.5f, 0.0f), [](const std::vector<Vec2>&) {});
    for (int i = 0; i < 4; ++i)
        spawner->Update(FRAME);
    EXPECT_FALSE(Log::Instance().Contains("FindPathThread"));
    EXPECT_EQ(debug.lines.size(), length - 1);
}

TEST_F(SpawnerTest, DiameterEndsLieOppositeOnTheCircleThroughTheMapCorners) {
    // The circle through the corners of a 4 by 4 map has a radius of half its diagonal, 2.83. Its
    // centre is then (2, -2), and c is that 2.
    const float r = 2.0f * 1.4142135f;
    const float c = r / 1.4142135f;
    struct Case {
        int degrees;
        Vec2 start;
        Vec2 end;
    };
    // Degrees run clockwise from the top: 0 starts at (2, 0.83) and 90 at (4.83, -2), each ending
    // on the far side.
    const Case cases[] = {
        {0, {c, r - c}, {c, -r - c}},
        {90, {c + r, -c}, {c - r, -c}},
        {180, {c, -r - c}, {c, r - c}},
        {270, {c - r, -c}, {c + r, -c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        Vec3 start, end;
        Spawner::CircleDiameter(r, k.degrees, start, end);
        EXPECT_NEAR(start.x, k.start.x, 1e-5f);
        EXPECT_NEAR(start.y, k.start.y, 1e-5f);
        EXPECT_NEAR(end.x, k.end.x, 1e-5f);
        EXPECT_NEAR(end.y, k.end.y, 1e-5f);
        EXPECT_EQ(start.z, 0.0f);
    }

    // Random draws stay on the grid that the spawn circle was made for.
    auto spawner = Make({}, 4);
    for (int i = 0; i < 200; ++i) {
        Vec3 start, end;
        spawner->RandomCircleDiameter(start, end);
        EXPECT_NEAR(Vec2::Distance(start.XY(), {c, -c}), spawner->Radius(), 1e-4f);
        // With the start on the circle, a midpoint at the centre proves that the end lies exactly
        // opposite.
        EXPECT_NEAR(Vec2::Distance((start.XY() + end.XY()) * 0.5f, {c, -c}), 0.0f, 1e-4f);
        // The circle reaches out to x = -0.83, beyond the map's own square, so the grid must have
        // cells outside the map.
        EXPECT_NE(grid->GetCell(start), nullptr);
        EXPECT_NE(grid->GetCell(end), nullptr);
    }
}

TEST_F(SpawnerTest, AtMostTenSearchesInFlightAndNoneOutliveTheSpawner) {
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(ordered ? "ordered" : "as they come");
        // Each callback holds a copy of the token. A use count back at 1 shows that the callbacks
        // of queued and of running searches were all destroyed with the spawner.
        auto token = std::make_shared<int>(0);
        int answers = 0;
        // A route across 48 cells makes each search long enough for some to be still running when
        // the spawner goes.
        auto spawner = Make({}, 48, ordered);
        for (int i = 0; i < 40; ++i)
            spawner->Enqueue(beetle, Vec3(0.5f, -0.5f - static_cast<float>(i % 8), 0.0f),
                             Vec3(47.5f, -47.5f, 0.0f),
                             [&answers, token](const std::vector<Vec2>&) { ++answers; });
        for (int i = 0; i < 25; ++i) {
            spawner->Update(FRAME);
            EXPECT_LE(spawner->ThreadsStarted(), Spawner::MAX_THREADS);
            EXPECT_LE(PathSearchWorkers::LiveThreads(), Spawner::MAX_THREADS);
        }
        // Something must still be running here, or the zero after the reset would prove nothing.
        EXPECT_GT(PathSearchWorkers::LiveThreads(), 0);
        const int before = answers;
        spawner.reset();
        EXPECT_EQ(PathSearchWorkers::LiveThreads(), 0);
        EXPECT_EQ(token.use_count(), 1);
        // Destruction drops unfinished requests without calling back, so no callback runs into a
        // half-destroyed owner.
        EXPECT_EQ(answers, before);
        // At one start per update, 25 updates can't get through 40 requests, so some were still
        // queued at the reset.
        EXPECT_LT(answers, 40);
    }
}

// The spawner on an engine given two worker threads.
class SpawnerOnTwoWorkersTest : public SpawnerTest {
protected:
    // Static because it is called for the base class's argument, before this object's own part
    // exists.
    static platform::EngineConfig TwoWorkers() {
        platform::EngineConfig c;
        c.workers = 2;
        return c;
    }
    SpawnerOnTwoWorkersTest() : SpawnerTest(TwoWorkers()) {}
};

TEST_F(SpawnerOnTwoWorkersTest, SearchesRunOnTheEnginesWorkersOnly) {
    for (bool ordered : {false, true}) {
        SCOPED_TRACE(ordered ? "ordered" : "as they come");
        int answers = 0;
        auto spawner = Make({}, 48, ordered);
        EXPECT_EQ(spawner->workerThreads, 2);
        // The limit on searches in flight is the play's, not the thread count.
        EXPECT_EQ(spawner->maxThreads, Spawner::MAX_THREADS);
        for (int i = 0; i < 12; ++i)
            spawner->Enqueue(beetle, Vec3(0.5f, -0.5f - static_cast<float>(i % 8), 0.0f),
                             Vec3(47.5f, -47.5f, 0.0f), [&answers](const std::vector<Vec2>&) { ++answers; });
        for (int i = 0; i < 25; ++i) {
            spawner->Update(FRAME);
            EXPECT_LE(PathSearchWorkers::LiveThreads(), 2);
        }
        // Unordered, how many searches finish within the 25 updates depends on thread timing, so
        // only the ordered run is held to all 12 answers.
        if (ordered) {
            // Each result is waited for in turn, so the two threads get through every search.
            EXPECT_TRUE(UpdateUntil(*spawner, [&] { return answers == 12; }));
            EXPECT_EQ(spawner->ThreadsStarted(), 0);
        }
    }
}

}  // namespace
}  // namespace rv::test
