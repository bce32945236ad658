/*
 * Runs a GridView on a small Tiled map held in a string and checks what it makes of it: level
 * locks, fixed paths, collider switches, and the notice to the level once both grids are mapped.
 * BuildMap sets up the scene without running a frame, so a test can still change things first. The
 * first frame reads paths and switches and starts the mapping, and later frames finish it.
 * Meanwhile loadingGroup goes from 2 to 0, and to -1 when the level has been told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../bench/reference/ReferenceGridMapping.h"

#include "level/Layers.h"
#include "levels/Level.h"
#include "map/GridView.h"
#include "npc/NPCTarget.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/ObjectLayer.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledMapLoader.h"
#include "support/TestEngine.h"
#include "traps/ColliderSwitcher.h"

using namespace rv;
using namespace rv::platform;

namespace {

// A 4 x 4 map: level-locked obstacles, two fixed paths, three collider switches.
constexpr const char* MAP = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="4" height="4"
     tilewidth="32" tileheight="32" infinite="0" nextlayerid="4" nextobjectid="10">
 <objectgroup id="1" name="Obstacles">
  <properties>
   <property name="level_lock_min" type="int" value="2"/>
   <property name="level_lock_max" type="int" value="4"/>
  </properties>
  <object id="1" name="rock" x="0" y="0"><polygon points="0,0 32,0 32,32"/></object>
  <object id="2" name="gate" x="64" y="64" width="32" height="32"/>
 </objectgroup>
 <objectgroup id="2" name="Paths">
  <properties><property name="npc_level_path" type="int" value="3"/></properties>
  <object id="3" name="open" x="32" y="32">
   <properties>
    <property name="path_reverse" type="bool" value="true"/>
    <property name="path_start" type="int" value="5"/>
   </properties>
   <polyline points="0,0 32,0 32,32"/>
  </object>
  <object id="4" name="loop" x="0" y="96"><polygon points="0,0 32,0 32,-32"/></object>
  <object id="5" name="start" x="48" y="16"><point/></object>
 </objectgroup>
 <objectgroup id="3" name="Switches">
  <object id="6" name="opens" x="96" y="0" width="16" height="16">
   <properties><property name="isTrigger" type="bool" value="true"/>
    <property name="enable_collider" type="int" value="2"/></properties>
  </object>
  <object id="7" name="both" x="96" y="32" width="16" height="16">
   <properties><property name="isTrigger" type="bool" value="true"/>
    <property name="enable_collider" type="int" value="2"/><property name="disable_collider" type="int" value="1"/></properties>
  </object>
  <object id="8" name="dangling" x="96" y="64" width="16" height="16">
   <properties><property name="isTrigger" type="bool" value="true"/>
    <property name="enable_collider" type="int" value="99"/></properties>
  </object>
 </objectgroup>
</map>)";

class CountingLevel : public ComponentOf<CountingLevel, Level> {
public:
    std::string LevelID() const override { return "Test"; }
    void OnGridViewReady() override {
        Level::OnGridViewReady();
        ++told;
    }
    int told = 0;
};

class GridViewTest : public test::EngineTest {
protected:
    // Map pixels become world units at 32 to 1, with y negated, so the gate at pixel (64, 64) has
    // its corner at (2, -2). The scales and the switch maker are set before any frame runs,
    // because the first frame already uses them.
    GridView& BuildMap() {
        auto loaded = TiledMapLoader::LoadFromText(MAP, "/virtual/test.tmx", nullptr);
        // ASSERT macros return without a value and can't be used in a function that returns a
        // reference, hence EXPECT.
        EXPECT_TRUE(loaded) << loaded.error;
        level = &S().CreateObject("level").AddComponent<CountingLevel>();
        GameObject& root =
            TiledMapBuilder::Build(S(), std::make_shared<const TiledMap>(std::move(*loaded.map)));
        GridView& view = root.AddComponent<GridView>();
        view.makeColliderSwitch = ColliderSwitcher::Make;
        view.smallGridScale = 2;
        view.largeGridScale = 1;
        return view;
    }
    GameObject& MapObject(GridView& view, int id) { return *view.MapComponent()->FindMapObject(id); }
    CountingLevel* level = nullptr;
};

TEST_F(GridViewTest, TellsTheLevelOnceAfterBothGridsAreMapped) {
    GridView& view = BuildMap();
    Frames(1);
    EXPECT_EQ(view.loadingGroup, 2) << "the mapping started on the first frame";
    EXPECT_EQ(level->told, 0);
    int frames = 0;
    // The limit of 20 frames makes a mapping that never ends fail at the assertion below instead
    // of hanging the test.
    while (view.loadingGroup > 0 && frames < 20) {
        EXPECT_EQ(level->told, 0) << "never before both grids are done";
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(view.loadingGroup, 0);
    EXPECT_EQ(level->told, 0);
    // Reaching 0 and telling the level are two steps: one frame brings the count to 0, the next
    // tells the level and leaves the count at -1. The ten frames after that must not tell it
    // again.
    Frames(1);
    EXPECT_EQ(level->told, 1) << "told on the next frame update";
    EXPECT_EQ(view.loadingGroup, -1);
    Frames(10);
    EXPECT_EQ(level->told, 1);
    ASSERT_TRUE(view.smallGrid && view.largeGrid);
    EXPECT_GT(view.smallGrid->Width(), view.largeGrid->Width());
    EXPECT_GT(view.smallGridRadius, 0.0f);
}

TEST_F(GridViewTest, LevelLockedObstaclesBlockTheirCellsAndGetTheirCollisionLayer) {
    GridView& view = BuildMap();
    Frames(20);
    // The gate (id 2) covers tile (2, 2): world x 2..3, y -2..-3.
    const GridCell* cell = view.largeGrid->GetCell(Vec3{2.5f, -2.5f, 0.0f});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->pathNode.LevelLockMin, 2);
    EXPECT_EQ(cell->pathNode.LevelLockMax, 4);
    const GridCell* open = view.largeGrid->GetCell(Vec3{0.5f, -3.5f + 0.9f, 0.0f});
    ASSERT_NE(open, nullptr);
    // The paths' layer carries properties but no lock: the 0 to 0 range, second in map order.
    EXPECT_EQ(Layers::GetInstance().LevelLockLayers(), (std::vector<Int2>{{2, 4}, {0, 0}}));
    // The gate's range (2, 4) comes first in the list above, so it gets the lowest map layer.
    EXPECT_EQ(ObjectLayer::Of(MapObject(view, 2)), Layers::MAP_LAYER_MIN);
}

TEST_F(GridViewTest, FixedPathsAreReadAndTheirCollidersRemoved) {
    GridView& view = BuildMap();
    // Path points ignore the collider's offset.
    MapObject(view, 3).GetComponent<EdgeCollider>()->SetOffset({5.0f, 5.0f});
    Frames(1);
    ASSERT_EQ(view.pathPoints.size(), 2u);
    const NPCPath* open = nullptr;
    const NPCPath* loop = nullptr;
    // The polygon (id 4) is the cyclic path, the polyline (id 3) the open one. Were both of one
    // kind, a pointer would stay null and the assertion would stop the test.
    for (const auto& p : view.pathPoints)
        (p.isCyclic ? loop : open) = &p;
    ASSERT_TRUE(open && loop);
    EXPECT_EQ(open->level, 3);
    // (1, -1) + polyline (0,0) (1,0) (1,-1), reversed.
    EXPECT_EQ(open->points, (std::vector<Vec2>{{2, -2}, {2, -1}, {1, -1}}));
    ASSERT_TRUE(open->startPoint.has_value());
    EXPECT_EQ(*open->startPoint, (Vec2{1.5f, -0.5f}));
    EXPECT_FALSE(loop->startPoint.has_value());
    EXPECT_EQ(loop->points.size(), 3u);
    Frames(1);
    EXPECT_EQ(MapObject(view, 3).GetComponent<Collider>(), nullptr);
    EXPECT_EQ(MapObject(view, 4).GetComponent<Collider>(), nullptr);
}

// Object 6 names only an enable target, gate 2. Object 7 names 2 to enable and 1 to disable, and
// the disable target wins: its switch points at rock 1, with switchOn true. Object 8 names id 99,
// which the map doesn't have, so it gets a log line and no switch.
TEST_F(GridViewTest, CollidersSwitchesTargetTheRightObjectAndLeaveTheObstacleList) {
    GridView& view = BuildMap();
    Frames(1);
    auto* opens = MapObject(view, 6).GetComponent<ColliderSwitcher>();
    auto* both = MapObject(view, 7).GetComponent<ColliderSwitcher>();
    ASSERT_TRUE(opens && both);
    EXPECT_TRUE(opens->switchOn);
    EXPECT_TRUE(opens->switchCollider.Is(MapObject(view, 2).GetComponent<Collider>()));
    EXPECT_TRUE(both->switchOn) << "with both keys the disable target is switched on";
    EXPECT_TRUE(both->switchCollider.Is(MapObject(view, 1).GetComponent<Collider>()));
    EXPECT_EQ(MapObject(view, 8).GetComponent<ColliderSwitcher>(), nullptr);
    EXPECT_TRUE(Log::Instance().Contains("names map object 99, which does not exist"));
    for (const auto& h : view.Obstacles()) {
        if (Collider* c = h.Get()) {
            EXPECT_NE(&c->Owner(), &MapObject(view, 6));
            EXPECT_NE(&c->Owner(), &MapObject(view, 7));
        }
    }
}

TEST_F(GridViewTest, SwitchFiresForACreatureEnteringIt) {
    // A target with just enough behaviour to pass for a creature: level 1, touchable, neither
    // player nor boss. Effects, damage and freezing do nothing to it.
    struct Walker : ComponentOf<Walker>, NPCTarget {
        int GetLevel() const override { return 1; }
        Vec3 GetPosition() const override { return Owner().Position(); }
        bool IsUntouchable() const override { return false; }
        bool IsPlayer() const override { return false; }
        bool IsBoss() const override { return false; }
        void ApplyEffect(std::unique_ptr<IPlayerAppliedEffect>, const std::string&, bool) override {}
        bool HasEffect(const IPlayerAppliedEffect&) const override { return false; }
        void TakeDamage(int, NPCTarget*) override {}
        void Freeze(float) override {}
    };
    GridView& view = BuildMap();
    Frames(1);
    Collider* gate = MapObject(view, 2).GetComponent<Collider>();
    // Switched off by hand, as an enabled gate would pass the final check whether or not the
    // switch fired.
    gate->SetEnabled(false);
    GameObject& walker = S().CreateObject("walker");
    // The trigger covers x 3 to 3.5 and y 0 to -0.5, so this is its centre.
    walker.SetPosition(Vec2{3.25f, -0.25f});  // inside the "opens" trigger
    walker.AddComponent<Rigidbody>();
    walker.AddComponent<BoxCollider>();
    walker.AddComponent<Walker>();
    Frames(3);
    EXPECT_TRUE(gate->Enabled());
}

// The search goes down a branch until it meets an object with a collider and takes that without
// looking below it: a is taken, hidden is not. The object group has no collider, so the search
// goes on to deep. Results keep the order of the children.
TEST_F(GridViewTest, AChildWithAColliderHidesTheCollidersBelowIt) {
    GameObject& root = S().CreateObject("root");
    GameObject& a = root.CreateChild("a");
    a.AddComponent<BoxCollider>();
    a.CreateChild("hidden").AddComponent<BoxCollider>();
    GameObject& group = root.CreateChild("group");
    Collider& deep = group.CreateChild("deep").AddComponent<BoxCollider>();
    auto found = GridView::FindAllCollidersIn(root);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], a.GetComponent<Collider>());
    EXPECT_EQ(found[1], &deep);
}

TEST_F(GridViewTest, DebugModeDrawsBothGridsAndClearsThem) {
    GridView& view = BuildMap();
    Frames(20);
    view.ChangeDebugMode(true);
    GameObject* small = S().Find(GridView::SMALL_GRID_TEXT);
    GameObject* large = S().Find(GridView::LARGE_GRID_TEXT);
    ASSERT_TRUE(small && large);
    const size_t cells = static_cast<size_t>(view.largeGrid->Width() * view.largeGrid->Height());
    EXPECT_EQ(large->ChildCount(), cells);
    auto& lines = RenderSystem::Of(E()).Debug().lines;
    // A grid draws 2 * width * height + 2 lines, so 4 x 4 cells would give 34. Both grids draw
    // into one list, so the check adds their counts.
    const size_t perGrid = [](const MapGrid& g) {
        return static_cast<size_t>(2 * g.Width() * g.Height() + 2);
    }(*view.smallGrid);
    EXPECT_EQ(lines.size(), perGrid + static_cast<size_t>(2 * cells + 2));
    view.ChangeDebugMode(false);
    Frames(1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(S().Find(GridView::SMALL_GRID_TEXT), nullptr);
}

// Compares two ways of filling the grids: the default mapping on workers, and a mapper function
// that fills a grid before it returns. Both must give the same locks, node by node.
TEST_F(GridViewTest, AGivenMapperMapsBothGridsAtOnceToTheLocksOfTheThreadedMapping) {
    auto locks = [](const MapGrid& grid) {
        std::vector<Int2> out;
        for (const PathNode& n : grid.GetPathNodes())
            out.emplace_back(n.LevelLockMin, n.LevelLockMax);
        return out;
    };
    GridView& threaded = BuildMap();
    Frames(20);
    ASSERT_EQ(level->told, 1);
    // Copied now, because restarting the engine ends the first view and its grids.
    const std::vector<Int2> small = locks(*threaded.smallGrid), large = locks(*threaded.largeGrid);
    // Without a real lock in the list, two unmapped grids would compare equal further down.
    EXPECT_NE(std::find(large.begin(), large.end(), Int2{2, 4}), large.end());

    RestartEngine();
    GridView& view = BuildMap();
    int calls = 0;
    view.mapObstacles = [&calls](const std::vector<MapObstacle>& obstacles, MapGrid& grid) {
        ++calls;
        reference::MapCollidersToGrid(obstacles, grid);
    };
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(view.loadingGroup, 2) << "complete on the next frame, as a threaded mapping at its quickest";
    // One frame brings the count to 0, the next tells the level.
    Frames(2);
    EXPECT_EQ(level->told, 1);
    EXPECT_EQ(locks(*view.smallGrid), small);
    EXPECT_EQ(locks(*view.largeGrid), large);
}

TEST_F(GridViewTest, AMapViewWithoutAMapStops) {
    GameObject& o = S().CreateObject("nomap");
    GridView& view = o.AddComponent<GridView>();
    // No frame has run: the view looks for the map as it is added and disables itself at once.
    EXPECT_FALSE(view.Enabled());
    EXPECT_TRUE(Log::Instance().Contains("must be attached to an object that contains the map component"));
}

}  // namespace
