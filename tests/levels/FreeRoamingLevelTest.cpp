// The free-roaming levels' shared rules on a small hand-made level: the pre-cache trim, the
// boss that cannot be reached (one search at a time, retried after a pause, one line per
// failure) and the chase's re-planning.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/CrossSceneParameters.h"
#include "level/LevelStart.h"
#include "levels/Level3.h"
#include "levels/Level5.h"
#include "map/GridView.h"
#include "map/MapGrid.h"
#include "npc/NPC.h"
#include "npc/NPCMove.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "support/Creatures.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::Vec2;

constexpr int MAP_CELLS = 30;
// Off the grid: no path leads there.
const Vec2 NOWHERE{-50.0f, 50.0f};
const Vec2 OPEN_GROUND{20.0f, -20.0f};

template <class L>
class FreeRoamingLevelTest : public EngineTest {
protected:
    FreeRoamingLevelTest() { CrossSceneParameters<LevelStart>::RemoveParam(); }
    ~FreeRoamingLevelTest() override { CrossSceneParameters<LevelStart>::RemoveParam(); }

    // The level with only its boss template (its line-up stays empty: nothing else walks or
    // asks for paths), a player and two open grids set by hand.
    void Build(PlayMode mode, Vec2 playerAt, const char* bossTemplate) {
        if (mode == PlayMode::Survive)
            CrossSceneParameters<LevelStart>::SetParam({PlayMode::Survive, "Level3"});
        GameObject& levelObject = S().CreateObject("Level");
        level = &levelObject.AddComponent<L>();
        GameObject& boss = levelObject.CreateChild("Boss");
        boss.SetTemplate(true);
        AddCreature(boss, "GuardNPC").level = 6;
        level->SetTemplate(bossTemplate, boss);

        GameObject& p = levelObject.CreateChild("Player");
        p.SetPosition(playerAt);
        p.AddComponent<platform::Rigidbody>(platform::Rigidbody::BodyType::Kinematic);
        p.AddComponent<platform::CircleCollider>(0.5f);
        player = &p.AddComponent<Player>();
        level->player = *player;

        GameObject& map = S().CreateObject("Map");
        map.SetTemplate(true);
        view = &map.AddComponent<GridView>();
        for (auto [grid, radius] : {std::pair{&view->smallGrid, &view->smallGridRadius},
                                    std::pair{&view->largeGrid, &view->largeGridRadius}}) {
            MapGrid::Created created = MapGrid::CreateGrid(MAP_CELLS, MAP_CELLS, 1.0f);
            *grid = std::shared_ptr<MapGrid>(std::move(created.grid));
            *radius = created.radius;
        }
        level->gridView = *view;
        Frames(1);
        level->OnGridViewReady();
        Frames(3);
        ASSERT_TRUE(level->IsReady());
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    size_t LogLinesWith(const std::string& text) {
        size_t n = 0;
        for (const std::string& line : platform::Log::Instance().Lines())
            n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<NPC*> Bosses() {
        std::vector<NPC*> found;
        for (NPC* npc : E().FindObjectsOfType<NPC>())
            if (!npc->Owner().IsTemplate())
                found.push_back(npc);
        return found;
    }

    L* level = nullptr;
    Player* player = nullptr;
    GridView* view = nullptr;
};

using Level3Rules = FreeRoamingLevelTest<Level3>;
using Level5Rules = FreeRoamingLevelTest<Level5>;

TEST_F(Level3Rules, PreCacheWithFourOnATwentyNodePathStartsAtNodeFive) {
    Build(PlayMode::Story, OPEN_GROUND, Level3::GUARD_TEMPLATE);
    const MapGrid& grid = *view->smallGrid;
    Spawner::PreCalculatedItem item;
    for (int x = 0; x < 20; ++x)
        item.path.emplace_back(x, 3);
    level->preCachedPaths.clear();
    level->PreCache({item}, grid, [] { return 4; });
    ASSERT_EQ(level->preCachedPaths.size(), 1u);
    const std::vector<Vec2>& points = level->preCachedPaths[0].path;
    ASSERT_EQ(points.size(), 15u);
    EXPECT_EQ(points.front(), grid.GetCell(5, 3)->center);
    EXPECT_EQ(points.back(), grid.GetCell(19, 3)->center);

    // Drawn from the level's own range: 20 / 6 to 20 / 3 nodes go.
    level->preCachedPaths.clear();
    level->PreCache(std::vector<Spawner::PreCalculatedItem>(200, item), grid);
    std::set<size_t> kept;
    for (const Level::PreCachedPath& entry : level->preCachedPaths)
        kept.insert(entry.path.size());
    EXPECT_EQ(kept, (std::set<size_t>{20 - 20 / 3, 20 - 20 / 4, 20 - 20 / 5, 20 - 20 / 6}));
}

TEST_F(Level3Rules, AnUnreachableBossIsAskedForOnceAtATimeEveryTwoSecondsAndComesOnceReachable) {
    Build(PlayMode::Story, NOWHERE, Level3::GUARD_TEMPLATE);
    EXPECT_TRUE(level->BossRequestInFlight());
    Seconds(9.9f);
    // The first try and one retry every two seconds, not one a frame; one line each.
    EXPECT_EQ(LogLinesWith("CreateBoss: no path"), 5u);
    EXPECT_LE(level->largeGridSpawner->QueueSize(), 1u);
    EXPECT_TRUE(level->BossRequestInFlight());
    EXPECT_TRUE(Bosses().empty());
    EXPECT_EQ(level->bossGuard.Get(), nullptr);

    // The next retry heads for where the player is then.
    player->Owner().SetPosition(OPEN_GROUND);
    Seconds(2.5f);
    ASSERT_NE(level->bossGuard.Get(), nullptr);
    EXPECT_FALSE(level->BossRequestInFlight());
    EXPECT_EQ(Bosses().size(), 1u);
    const std::vector<Vec2>& path = level->bossGuard->Move().CurrentPath();
    ASSERT_FALSE(path.empty());
    EXPECT_LT(Vec2::Distance(path.front(), Level3::BOSS_START), 1.0f) << "from the start point";
    EXPECT_LT(Vec2::Distance(path.back(), OPEN_GROUND), 1.0f) << "to the player";
}

TEST_F(Level5Rules, SurviveIntervalsWithAnUnreachableBossQueueTheirBossesBehindOneSearch) {
    Build(PlayMode::Survive, NOWHERE, Level5::GOLEM_TEMPLATE);
    Seconds(Level5::SURVIVE_BOSS_INTERVAL_SECONDS * 2.0f + 1.0f);
    EXPECT_EQ(level->PendingBosses(), 3u);
    EXPECT_TRUE(level->BossRequestInFlight());
    EXPECT_LE(level->largeGridSpawner->QueueSize(), 1u);
    const size_t failures = LogLinesWith("CreateBoss: no path");
    // About one failure per two seconds over the whole minute, whatever the number waiting.
    EXPECT_GE(failures, 28u);
    EXPECT_LE(failures, 33u);

    player->Owner().SetPosition(OPEN_GROUND);
    Seconds(3.0f);
    // Each waiting boss in turn, one search after the other.
    EXPECT_EQ(Bosses().size(), 3u);
    EXPECT_EQ(level->PendingBosses(), 0u);
}

TEST_F(Level3Rules, TheChaseReplansOnlyWhenThePlayerHasMovedAndNotOnceTheMaximumIsHeld) {
    Build(PlayMode::Story, OPEN_GROUND, Level3::GUARD_TEMPLATE);
    Seconds(0.5f);
    ASSERT_NE(level->bossGuard.Get(), nullptr);
    NPCMove& move = level->bossGuard->Move();
    const std::vector<Vec2> first = move.CurrentPath();
    Seconds(4.2f);
    EXPECT_EQ(move.CurrentPath(), first) << "a player standing still";

    const Vec2 moved = OPEN_GROUND + Vec2(1.0f, 0.0f);
    player->Owner().SetPosition(moved);
    Seconds(2.5f);
    ASSERT_FALSE(move.CurrentPath().empty());
    EXPECT_LT(Vec2::Distance(move.CurrentPath().back(), moved), 1.0f);

    // At the maximum score the guard keeps its last path.
    while (!player->hasReachedMaxScore())
        player->Eat(10);
    const std::vector<Vec2> last = move.CurrentPath();
    player->Owner().SetPosition(OPEN_GROUND + Vec2(-6.0f, 4.0f));
    Seconds(4.5f);
    EXPECT_EQ(move.CurrentPath(), last);
}

}  // namespace
}  // namespace rv::test
