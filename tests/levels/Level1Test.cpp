/*
 * Checks Level1's own rules on a hand-built scene: how it pre-computes creature paths on two open
 * grids, what it puts out when the run starts, how ravens arrive in each play mode, and when Story
 * is won. Build only makes the scene and runs its first frame; path work begins with
 * OnGridViewReady. StartRun goes through the whole sequence: build, grids, waiting for both
 * deliveries, closing the intro. Helpers that count creatures skip the templates, which live in
 * the same scene as their copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level1.h"
#include "map/GridView.h"
#include "map/MapGrid.h"
#include "npc/NPC.h"
#include "npc/species/BossRaven.h"
#include "npc/species/RavenNPC.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Camera.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/ui/Button.h"
#include "player/PlayerCamera.h"
#include "profile/PlayerData.h"
#include "support/Creatures.h"
#include "support/TestCamera.h"
#include "support/TestEngine.h"
#include "ui/IntroCanvas.h"

using namespace rv;
using platform::GameObject;
using platform::Vec2;

namespace {

// Map tiles per side: wide enough that every trim removes whole nodes.
constexpr int MAP_CELLS = 40;
// Creatures of the three kinds on the small grid, 26 in all. With the 5 of the two large kinds
// below, the level should hold 31 pre-computed paths, one per creature.
constexpr size_t SMALL_COUNT = 12 + 9 + 5;
constexpr size_t LARGE_COUNT = 3 + 2;

class Level1Test : public rv::test::EngineTest {
protected:
    // Build writes a record only for Survive, so Story depends on none being left over from an
    // earlier test.
    Level1Test() { CrossSceneParameters<LevelStart>::RemoveParam(); }

    // Needs levelObject, so Build creates that first. The object is marked as a template before
    // the creature is added, which keeps the model itself out of play.
    platform::Handle<GameObject> Template(const std::string& name, const char* species, int npcLevel) {
        GameObject& t = levelObject->CreateChild(name);
        t.SetTemplate(true);
        rv::test::AddCreature(t, species).level = npcLevel;
        return t;
    }

    // The level with its templates, intro panel and win screen; the map view holds two open
    // grids set by hand, and is out of play so it never reads a map.
    void Build(PlayMode mode) {
        // Written before the level exists, because the frame at the end of Build is the one that
        // reads it.
        if (mode == PlayMode::Survive)
            CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level1"});
        levelObject = &S().CreateObject("Level");
        level = &levelObject->AddComponent<Level1>();
        level->SetTemplate("smallBeetleNPC", Template("SmallBeetle", "SmallBeetleNPC", 1));
        level->SetTemplate("antNPC", Template("Ant", "AntNPC", 1));
        level->SetTemplate("grasshopperNPC", Template("Grasshopper", "GrasshopperNPC", 1));
        level->SetTemplate("beetleNPC", Template("Beetle", "BeetleNPC", 2));
        level->SetTemplate("lizardNPC", Template("Lizard", "LizardNPC", 2));
        // The raven's template carries both behaviours, RavenNPC and BossRaven, and both are
        // switched off. The level has to enable the one its play mode uses, and the tests check
        // the copies for that.
        platform::Handle<GameObject> raven = Template("Raven", "RavenNPC", 3);
        raven->AddComponent<platform::CircleCollider>(0.3f);
        raven->GetComponent<RavenNPC>()->SetEnabled(false);
        BossRaven& boss = raven->AddComponent<BossRaven>();
        boss.SetEnabled(false);
        level->SetTemplate(Level1::RAVEN_TEMPLATE, raven);

        GameObject& map = S().CreateObject("Map");
        map.SetTemplate(true);
        view = &map.AddComponent<GridView>();
        // Pairs of pointers let one loop fill the view's own grid and radius members for both
        // sizes.
        for (auto [grid, radius] : {std::pair{&view->smallGrid, &view->smallGridRadius},
                                    std::pair{&view->largeGrid, &view->largeGridRadius}}) {
            MapGrid::Created created = MapGrid::CreateGrid(MAP_CELLS, MAP_CELLS, 1.0f);
            *grid = std::shared_ptr<MapGrid>(std::move(created.grid));
            *radius = created.radius;
        }
        level->gridView = *view;

        GameObject& panel = S().CreateObject("Intro");
        intro = &panel.AddComponent<IntroCanvas>();
        loading = &panel.CreateChild("Loading");
        intro->loading = *loading;
        level->loadingScreen = *intro;

        win = &S().CreateObject("Win");
        win->SetActive(false);
        level->winScreen = *win;
        level->nextLevel = win->CreateChild("Continue").AddComponent<platform::Button>();
        // Runs the level's scene start, so the play mode is settled before the caller reports the
        // grids ready.
        Frames(1);
    }

    // Asks before each frame and once more after the last one, so a condition that already holds
    // costs no frames and one met by the final frame still counts. The default of 2000 frames is
    // about 33 s of game time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    // Grids ready, both pre-caches delivered, intro closed.
    void StartRun(PlayMode mode) {
        Build(mode);
        // The view is out of play and does not report its grids itself, so the test makes the call
        // that starts the path work.
        level->OnGridViewReady();
        ASSERT_TRUE(FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }));
        intro->Close();
        // Closing takes time: the level becomes ready only after the intro's close callbacks,
        // which these frames cover.
        Frames(70);
        ASSERT_TRUE(level->IsReady());
    }

    // Call before StartRun when a test needs the visible area, since the first Survive raven is
    // placed as the run starts.
    void MakeCamera(Vec2 centre) { camera = &test::MakeTestCamera(S(), centre); }

    // The template holds a RavenNPC too and would be counted as a landed raven without the filter.
    std::vector<RavenNPC*> LiveRavens() {
        std::vector<RavenNPC*> found;
        for (RavenNPC* raven : E().FindObjectsOfType<RavenNPC>())
            if (!raven->Owner().IsTemplate())
                found.push_back(raven);
        return found;
    }

    // Matches names that begin with the template's, because copies get a suffix, as in
    // "SmallBeetlepreCalculated". The match is anchored at the start, so "Beetle" does not count
    // "SmallBeetle" as its own.
    size_t LiveCreatures(const platform::Handle<GameObject>& proto) {
        size_t n = 0;
        for (NPC* npc : E().FindObjectsOfType<NPC>())
            if (!npc->Owner().IsTemplate() && npc->Owner().Name().rfind(proto->Name(), 0) == 0)
                ++n;
        return n;
    }

    GameObject* levelObject = nullptr;
    Level1* level = nullptr;
    GridView* view = nullptr;
    IntroCanvas* intro = nullptr;
    GameObject* loading = nullptr;
    GameObject* win = nullptr;
    PlayerCamera* camera = nullptr;
};

TEST_F(Level1Test, PreCacheTrimsEveryPathWithinTheDivisorRangeAndHoldsTheLoadingUntilBothArrive) {
    Build(PlayMode::Story);
    level->OnGridViewReady();
    ASSERT_TRUE(level->smallGridSpawner && level->largeGridSpawner);
    EXPECT_EQ(level->smallGridSpawner->NPCs().size(), 3u);
    EXPECT_EQ(level->largeGridSpawner->NPCs().size(), 2u);
    // One job per spawner; each delivery takes one off, and the frame that finds none left turns
    // the count into -1.
    EXPECT_EQ(level->spawnerPreCacheJobs, 2);

    // The large line-up is the shorter one: it arrives first, and the loading stays.
    ASSERT_TRUE(FramesUntil([&] { return level->spawnerPreCacheJobs < 2; }));
    EXPECT_EQ(level->spawnerPreCacheJobs, 1);
    EXPECT_EQ(level->preCachedPaths.size(), LARGE_COUNT);
    // A further frame with one job still open shows that the first delivery alone does not end the
    // loading.
    Frames(1);
    EXPECT_TRUE(loading->ActiveSelf());

    ASSERT_TRUE(FramesUntil([&] { return level->spawnerPreCacheJobs == -1; }));
    EXPECT_FALSE(loading->ActiveSelf());
    // Both stay idle until the run starts.
    EXPECT_FALSE(level->smallGridSpawner->isEnabled);
    EXPECT_FALSE(level->largeGridSpawner->isEnabled);
    ASSERT_EQ(level->preCachedPaths.size(), SMALL_COUNT + LARGE_COUNT);

    // On an open grid a crossing has one node per step of its longer axis, and its untrimmed
    // end lies on the spawn circle: the trimmed end is the mirror of it through the centre.
    const float half = static_cast<float>(MAP_CELLS) * 0.5f;
    // The map spans x from 0 to 40 and y from 0 down to -40, so its centre is (20, -20).
    const Vec2 centre(half, -half);
    for (const Level::PreCachedPath& entry : level->preCachedPaths) {
        ASSERT_FALSE(entry.path.empty());
        const Vec2 kept = entry.path.back();
        // Rebuilds the end that was cut off: with the kept end at (35, -20), the mirrored one is
        // (5, -20).
        const Vec2 farEnd(2.0f * centre.x - kept.x, 2.0f * centre.y - kept.y);
        // Diagonal steps advance both axes at once, so the longer axis alone gives the length: 30
        // across and 10 down are 30 steps, hence 31 nodes.
        const float steps = std::max(std::abs(farEnd.x - kept.x), std::abs(farEnd.y - kept.y));
        const int nodes = static_cast<int>(std::lround(steps)) + 1;
        const int removed = nodes - static_cast<int>(entry.path.size());
        // One node either way for where the rim points fall in their cells.
        EXPECT_GE(removed, nodes / Level1::PRE_CACHE_DIVISOR_MAX - 1) << nodes;
        // The trim removes the node count divided by a divisor from the range, so the largest
        // divisor gives the fewest removed nodes and the smallest gives the most.
        EXPECT_LE(removed, nodes / Level1::PRE_CACHE_DIVISOR_MIN + 1) << nodes;
    }
    // All paths have arrived, but the intro is still open, and the run needs both.
    EXPECT_FALSE(level->IsReady());
}

TEST_F(Level1Test, StoryStartCreatesThePreComputedCreaturesAndTheRaven) {
    StartRun(PlayMode::Story);
    EXPECT_TRUE(level->preCachedPaths.empty());
    EXPECT_EQ(LiveCreatures(level->Template("smallBeetleNPC")), 12u);
    EXPECT_EQ(LiveCreatures(level->Template("lizardNPC")), 2u);

    BossRaven* boss = level->bossRaven.Get();
    ASSERT_NE(boss, nullptr);
    // The template's BossRaven is off, so an enabled one means that the level switched it on for
    // the copy.
    EXPECT_TRUE(boss->Enabled());
    EXPECT_FALSE(boss->Owner().IsTemplate());
    EXPECT_EQ(boss->Owner().Parent(), levelObject);
    // The boss is the only raven out: Story adds no landing raven beside it.
    EXPECT_EQ(LiveCreatures(level->Template("ravenNPC")), 1u);
}

TEST_F(Level1Test, SurviveRavensLandInViewComeIntoPlayAfterLandingAndFollowEverySixtyFiveSeconds) {
    // Centred on the map and in place before the start, so that the first raven has a visible area
    // to land in.
    MakeCamera({20.0f, -20.0f});
    StartRun(PlayMode::Survive);
    EXPECT_EQ(level->bossRaven.Get(), nullptr) << "no Story raven";

    std::vector<RavenNPC*> ravens = LiveRavens();
    ASSERT_EQ(ravens.size(), 1u);
    RavenNPC& first = *ravens[0];
    // The rectangle starts at its top edge and its height is negative, which is why y is checked
    // to be at most r.y and at least r.y + r.height.
    const PlayerCamera::Rect r = camera->GetVisibleRect(Level1::SURVIVE_RAVEN_INSET);
    const Vec2 at = first.Owner().Position().XY();
    EXPECT_GE(at.x, r.x);
    EXPECT_LE(at.x, r.x + r.width);
    EXPECT_LE(at.y, r.y);
    EXPECT_GE(at.y, r.y + r.height);
    EXPECT_EQ(first.Owner().Parent(), levelObject);
    EXPECT_TRUE(first.Enabled());
    // Landing: out of reach and still.
    EXPECT_FALSE(first.DoUpdates());
    // While it lands the component is enabled, but its updates and its collider are held back
    // until it is down.
    EXPECT_FALSE(first.Owner().GetComponent<platform::Collider>()->Enabled());

    // Four seconds at 60 frames each, enough for the landing to finish.
    Frames(4 * 60);
    EXPECT_TRUE(first.DoUpdates());
    EXPECT_TRUE(first.Owner().GetComponent<platform::Collider>()->Enabled());
    EXPECT_EQ(LiveRavens().size(), 1u);

    // The next one lands 65 s after the first; the first stays.
    Frames(60 * 60);
    // 4 s and 60 s make 64 s since StartRun returned, plus the moment the run was already going
    // inside it: still short of 65 s. Two more seconds pass that mark.
    EXPECT_EQ(LiveRavens().size(), 1u);
    Frames(2 * 60);
    EXPECT_EQ(LiveRavens().size(), 2u);
}

TEST_F(Level1Test, StoryWinNeedsTheMaximumScoreAndTheRavenGone) {
    struct Case {
        const char* name;
        bool maxScore;
        bool ravenEaten;
        bool won;
    };
    const Case cases[] = {
        {"neither", false, false, false},
        {"raven alive", true, false, false},
        {"maximum not reached", false, true, false},
        {"both", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case drops the previous level, whose latch, raven and frozen time would
        // otherwise carry over.
        RestartEngine();
        PlayerData::Instance().player.levels.Set("Level1", LevelStats(true));
        // Locked beforehand, so finding it enabled at the end can only come from the win.
        PlayerData::Instance().player.levels.Find("Level2")->enabled = false;
        StartRun(PlayMode::Story);
        // A raven that was not created would look the same as one eaten, so its presence is
        // settled first.
        ASSERT_NE(level->bossRaven.Get(), nullptr);
        level->isMaxScoreReached = c.maxScore;
        // The level notices the maximum on its own frame; without this one the flag would be
        // cleared before it was seen.
        Frames(1);
        // The latch holds once the player drops below the maximum again.
        level->isMaxScoreReached = false;
        if (c.ravenEaten)
            E().Destroy(level->bossRaven->Owner());
        // Both conditions still hold on the frames after the win, so running three of them shows
        // that the result is recorded once and not once per frame.
        Frames(3);

        EXPECT_EQ(level->WinScreenShown(), c.won);
        EXPECT_EQ(win->ActiveSelf(), c.won);
        const LevelStats* stats = PlayerData::Instance().player.levels.Find("Level1");
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->playedTimes, c.won ? 1 : 0) << "recorded once";
        EXPECT_EQ(PlayerData::Instance().player.levels.Find("Level2")->enabled, c.won);
    }
}

}  // namespace
