// The shipped test map, loaded and built as a level scene gets it: its colliders with their
// parents' lock ranges, its fixed paths, its collider switches and its group layer, found the
// way the map view walks the built scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "maps/MapFileTest.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledMapLoader.h"
#include "platform/tiled/TiledObjectComponent.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::Collider;
using platform::GameObject;
using platform::Vec2;

// Taken from a compile-time asset folder, so the test reads the shipped map whatever the working
// directory is.
const std::filesystem::path MAP = std::filesystem::path(RAVENOUS_ASSETS_DIR) / "maps" / "TestMap.tmx";

// Object ids fixed by tools/make_test_map_tiles.py.
constexpr int OPEN_PATH = 5, CLOSED_PATH = 6, LOOP_START = 7;
// Tests reach these objects by id through Object(). GATE and DOOR also serve as the targets the
// two switches must name, so a renumbered map has to be matched here.
constexpr int GATE = 8, GATE_LEVER = 9, DOOR = 10, DOOR_SENSOR = 11;

// A plain value for the collider's class, so that shapes can be compared in a table row and
// gathered in a std::set.
enum class Kind { box, circle, polygon, edge };

// Tries each concrete class in turn. Edge is the last case: a collider of some other class records
// a failure with its owner's name and is still reported as an edge, so the calling test goes on.
Kind KindOf(const Collider& c) {
    if (dynamic_cast<const platform::BoxCollider*>(&c))
        return Kind::box;
    if (dynamic_cast<const platform::CircleCollider*>(&c))
        return Kind::circle;
    if (dynamic_cast<const platform::PolygonCollider*>(&c))
        return Kind::polygon;
    EXPECT_NE(dynamic_cast<const platform::EdgeCollider*>(&c), nullptr) << c.Owner().Name();
    return Kind::edge;
}

// The lock range is read from the parent, which for a map object or tile is its layer, not from
// the collider's own object. The owner must therefore have a parent. A parent without properties
// gives {0, 0}. For example, "Fallen log" under "Lock 1-2" gives {1, 2}, and "Gate" under
// "Switches" gives {0, 0}.
platform::Int2 LockOf(const Collider& c) {
    auto props = TiledProperties::Of(*c.Owner().Parent());
    return props ? platform::Int2{props->level_lock_min, props->level_lock_max} : platform::Int2{0, 0};
}

// One path as read from the scene. The level comes from the parent layer, while the reversal and
// the start come from the path object itself. The value of start means something only when
// hasStart is true.
struct FoundPath {
    std::string name;
    std::vector<Vec2> points;
    int level = 0;
    bool cyclic = false;
    bool hasStart = false;
    Vec2 start;
};

// Edge and polygon colliders whose parent gives a path level, with their points in the scene.
std::vector<FoundPath> FindPaths(platform::Scene& scene, const platform::TiledMapComponent& map) {
    std::vector<FoundPath> paths;
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        auto* edge = dynamic_cast<platform::EdgeCollider*>(c);
        auto* polygon = dynamic_cast<platform::PolygonCollider*>(c);
        // Read before the shape is checked, so every collider in the scene needs a parent here,
        // not just the paths.
        auto parent = TiledProperties::Of(*c->Owner().Parent());
        // A level of zero or less means the parent is no path layer, which drops ordinary
        // obstacles that happen to be polygons or edges.
        if ((!edge && !polygon) || !parent || parent->npc_level_path <= 0)
            continue;
        // The shape decides whether the path closes: a polygon is cyclic, an edge is open.
        FoundPath p{c->Owner().Name(), {}, parent->npc_level_path, polygon != nullptr};
        // Collider points are relative to their owner, so its position is added to each. Only the
        // position is applied, which is enough for paths whose objects are neither rotated nor
        // scaled.
        Vec2 at = c->Owner().Position().XY();
        for (Vec2 q : edge ? edge->Points() : polygon->Points())
            p.points.push_back(q + at);
        if (auto own = TiledProperties::Of(c->Owner())) {
            // Reversal changes the order of the points, not their places, so it can follow the
            // shift into the scene.
            if (own->path_reverse)
                std::reverse(p.points.begin(), p.points.end());
            // path_start is the id of another map object. Zero, a negative value or an id that the
            // map does not know leaves hasStart false.
            if (GameObject* start = own->path_start > 0 ? map.FindMapObject(own->path_start) : nullptr) {
                p.hasStart = true;
                p.start = start->Position().XY();
            }
        }
        paths.push_back(std::move(p));
    }
    return paths;
}

// Each test gets a map of its own, since SetUp of the base class loads and builds it again before
// every test body.
class TestMapTest : public MapFileTest {
protected:
    TestMapTest() : MapFileTest(MAP) {}
    // Looks up a map object by id. An unknown id records a failure and returns the root, so the
    // caller gets a valid reference and later checks fail by value instead of through a null
    // pointer.
    GameObject& Object(int id) {
        GameObject* o = map->FindMapObject(id);
        EXPECT_NE(o, nullptr) << "no map object " << id;
        return o ? *o : *root;
    }
    // Matches the direct parent only: a hedge tile is found under "Hedges", not under "Obstacles",
    // the group one step further up.
    std::vector<Collider*> CollidersUnder(const std::string& layer) const {
        std::vector<Collider*> out;
        for (Collider* c : colliders)
            if (c->Owner().Parent()->Name() == layer)
                out.push_back(c);
        return out;
    }
};

// Reads the file a second time through the loader alone, because the warnings and the tile set are
// looked at in its result and not in the built scene. SetUp clears the log just before it builds
// the map, so the empty log at the end covers both the build and this load.
TEST_F(TestMapTest, LoadsCleanlyWithItsExternalTileSetAndImage) {
    platform::TiledLoadResult r = platform::TiledMapLoader::Load(MAP);
    ASSERT_TRUE(r) << r.error;
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(r.map->warnings.empty()) << r.map->warnings.front();
    EXPECT_EQ(map->MapSize(), (platform::Int2{32, 32}));
    EXPECT_EQ(r.map->tileWidth, 32);
    EXPECT_EQ(r.map->tileHeight, 32);
    // An assertion that stops the test, since the next line indexes the first tile set.
    ASSERT_EQ(r.map->tilesets.size(), 1u);
    const platform::TiledTileset& ts = r.map->tilesets[0];
    EXPECT_EQ(ts.source, "TestMapTiles.tsx");
    EXPECT_TRUE(std::filesystem::is_regular_file(ts.image.path)) << ts.image.path;
    EXPECT_EQ(ts.tileCount, 16);
    // Counts the tiles that bring collision shapes of their own. The check is a lower bound, so
    // more shaped tiles may be added to the set.
    size_t shaped =
        std::count_if(ts.tiles.begin(), ts.tiles.end(), [](auto& t) { return !t.collision.empty(); });
    EXPECT_GE(shaped, 5u);
    // Building it (images included) logs nothing: every tile set image and GID resolves.
    EXPECT_TRUE(platform::Log::Instance().Lines().empty()) << platform::Log::Instance().Lines().front();
}

// Finds each tile layer by its names from the root down and compares its renderer with the table.
// "Hedges" needs two steps because it lies inside the group.
TEST_F(TestMapTest, TileLayersDrawOnTheirSortingLayers) {
    struct Row {
        std::vector<std::string> path;
        std::string sortingLayer;
        int order;
    };
    for (const Row& row : std::vector<Row>{
             {{"Ground"}, "layer1", 0}, {{"Walls"}, "layer1", 1}, {{"Obstacles", "Hedges"}, "layer2", 0}}) {
        GameObject* o = root;
        // Once a name is missing, o stays null for the rest of the path and the assertion below
        // reports it.
        for (const std::string& name : row.path)
            o = o ? o->FindChild(name) : nullptr;
        ASSERT_NE(o, nullptr) << row.path.back();
        auto* r = o->GetComponent<platform::TiledTileLayerRenderer>();
        ASSERT_NE(r, nullptr) << row.path.back();
        EXPECT_EQ(r->sortingLayerName, row.sortingLayer) << row.path.back();
        EXPECT_EQ(r->sortingOrder, row.order) << row.path.back();
        EXPECT_TRUE(r->Enabled()) << row.path.back();
    }
}

// Checks the obstacles from three sides: the set of all lock ranges, the drawn map objects one by
// one, and the tile colliders counted by layer.
TEST_F(TestMapTest, ObstaclesOfEveryShapeCarryTheirLockRangeOnTheirParent) {
    std::set<std::pair<int, int>> ranges;
    for (Collider* c : colliders)
        ranges.insert({LockOf(*c).x, LockOf(*c).y});
    // The set folds the many colliders into their distinct ranges, so a missing range and an
    // unexpected one both fail.
    EXPECT_EQ(ranges, (std::set<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 4}, {3, 6}}));

    // Map objects: each a collider of its own shape under its lock layer.
    struct Row {
        int id;
        const char* name;
        const char* layer;
        Kind kind;
        platform::Int2 lock;
    };
    for (const Row& row : std::vector<Row>{
             {1, "Fallen log", "Lock 1-2", Kind::box, {1, 2}},
             {2, "Mud pool", "Lock 1-2", Kind::polygon, {1, 2}},  // an ellipse, not a circle
             {3, "Thorn thicket", "Lock 2-4", Kind::polygon, {2, 4}},
             {4, "Stump", "Lock 2-4", Kind::circle, {2, 4}},
             {GATE, "Gate", "Switches", Kind::box, {0, 0}},
             {DOOR, "Door", "Switches", Kind::box, {0, 0}},
         }) {
        GameObject& o = Object(row.id);
        EXPECT_EQ(o.Name(), row.name);
        EXPECT_EQ(o.Parent()->Name(), row.layer) << row.name;
        Collider* c = o.GetComponent<Collider>();
        ASSERT_NE(c, nullptr) << row.name;
        // Having a collider is not enough: it must also be among those gathered the way the map
        // view does it.
        EXPECT_NE(std::find(colliders.begin(), colliders.end(), c), colliders.end()) << row.name;
        EXPECT_EQ(KindOf(*c), row.kind) << row.name;
        EXPECT_EQ(LockOf(*c), row.lock) << row.name;
        EXPECT_FALSE(c->IsTrigger()) << row.name;
    }
    EXPECT_NEAR(Object(1).Rotation(), -30.0f, 1e-4f);
    // The ellipse is built as a polygon of eight points, which is why its kind above is polygon.
    EXPECT_EQ(dynamic_cast<platform::PolygonCollider*>(Object(2).GetComponent<Collider>())->Points().size(),
              8u);

    // Tile colliders: one holder per shaped cell, the layer as parent, the group above it.
    struct LayerRow {
        const char* layer;
        const char* grandparent;
        std::set<Kind> kinds;
        size_t count;
    };
    // The wall count is the sum of its parts: 142 + 32 + 4 + 4 + 2 + 2 + 1 + 1 = 188. A change to
    // the map's tiles has to be carried over to these numbers.
    for (const LayerRow& row : std::vector<LayerRow>{
             // 142 walls, 32 water, 4 boulders, 4 fences, 2 crates, 2 pillars, a slope and an outcrop.
             {"Walls", "TestMap", {Kind::box, Kind::circle, Kind::polygon}, 188},
             {"Hedges", "Obstacles", {Kind::polygon}, 10},
         }) {
        std::vector<Collider*> under = CollidersUnder(row.layer);
        EXPECT_EQ(under.size(), row.count) << row.layer;
        std::set<Kind> kinds;
        for (Collider* c : under) {
            kinds.insert(KindOf(*c));
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(c->Owner().Name().rfind("Tile (", 0), 0u) << c->Owner().Name();
            EXPECT_EQ(c->Owner().Parent()->Parent()->Name(), row.grandparent) << row.layer;
        }
        EXPECT_EQ(kinds, row.kinds) << row.layer;
    }
    // The map's ring of walls: a box at each corner cell, the lower right at (31, -31).
    GameObject* corner = root->FindChild("Walls")->FindChild("Tile (31, 31)");
    ASSERT_NE(corner, nullptr);
    // One tile is one unit. Columns grow along x and rows run down along negative y, so cell (31,
    // 31) stands at (31, -31).
    EXPECT_NEAR(corner->Position().x, 31.0f, 1e-5f);
    EXPECT_NEAR(corner->Position().y, -31.0f, 1e-5f);
}

TEST_F(TestMapTest, TheGroupHoldsTheLockedLayers) {
    GameObject* group = root->FindChild("Obstacles");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->GetComponent<platform::TiledLayerComponent>(), nullptr);
    EXPECT_EQ(group->GetComponent<platform::TiledLayerComponent>()->Kind(), platform::TiledLayerKind::Group);
    std::vector<std::string> names;
    for (size_t i = 0; i < group->ChildCount(); ++i)
        names.push_back(group->Child(i).Name());
    // Comparing vectors checks the order of the children as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"Hedges", "Lock 1-2", "Lock 2-4"}));
    // The group itself says nothing, so it carries no properties.
    EXPECT_EQ(group->GetComponent<platform::Properties>(), nullptr);
}

// Covers both forms of a path: an open edge drawn one way and stored reversed, and a closed
// polygon that names a start object.
TEST_F(TestMapTest, FixedPathsOpenReversedAndClosedWithAStart) {
    std::vector<FoundPath> paths = FindPaths(S(), *map);
    ASSERT_EQ(paths.size(), 2u);
    // Sorting by level makes the result independent of the order in which the scene returns its
    // colliders: level 1, the open path, comes first and level 3, the loop, second.
    std::sort(paths.begin(), paths.end(), [](auto& a, auto& b) { return a.level < b.level; });

    const FoundPath& open = paths[0];
    EXPECT_EQ(open.name, "Open path");
    EXPECT_EQ(Object(OPEN_PATH).Name(), "Open path");
    EXPECT_EQ(open.level, 1);
    EXPECT_FALSE(open.cyclic);
    EXPECT_FALSE(open.hasStart);
    // Drawn from (2.5, 5.5) to (3.5, 28.5) in tiles; reversed, it starts at the far end.
    std::vector<Vec2> expected{{3.5f, -28.5f},  {10.5f, -28.5f}, {18.5f, -24.5f},
                               {18.5f, -10.5f}, {16.5f, -5.5f},  {2.5f, -5.5f}};
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(open.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(open.points[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(open.points[i].y, expected[i].y, 1e-4f) << i;
    }

    const FoundPath& loop = paths[1];
    EXPECT_EQ(loop.name, "Closed loop");
    EXPECT_EQ(Object(CLOSED_PATH).Name(), "Closed loop");
    EXPECT_EQ(loop.level, 3);
    EXPECT_TRUE(loop.cyclic);
    ASSERT_EQ(loop.points.size(), 4u);
    // The loop's first point is (22.5, -3.5), while its start below is (29.5, -10.5): the start
    // may be a corner other than the first.
    EXPECT_NEAR(loop.points[0].x, 22.5f, 1e-4f);
    EXPECT_NEAR(loop.points[0].y, -3.5f, 1e-4f);
    ASSERT_TRUE(loop.hasStart);
    EXPECT_EQ(Object(LOOP_START).Name(), "Loop start");
    // The start is only a marker. Without a collider it can neither block anything nor be taken
    // for a path.
    EXPECT_EQ(Object(LOOP_START).GetComponent<Collider>(), nullptr);
    EXPECT_NEAR(loop.start.x, 29.5f, 1e-4f);
    EXPECT_NEAR(loop.start.y, -10.5f, 1e-4f);
    // The start is one of the loop's corners.
    EXPECT_TRUE(std::any_of(loop.points.begin(), loop.points.end(), [&](Vec2 p) {
        return std::abs(p.x - loop.start.x) < 1e-4f && std::abs(p.y - loop.start.y) < 1e-4f;
    }));
}

// Each switch is a trigger that names another object by id, and that object must be solid. The
// triggers are counted first, so a further trigger in the map fails here too.
TEST_F(TestMapTest, ColliderSwitchesNameSolidObjects) {
    struct Switch {
        int id;
        const char* name;
        int target;
        bool switchOn;
    };
    std::vector<Collider*> triggers;
    for (Collider* c : colliders)
        if (c->IsTrigger())
            triggers.push_back(c);
    ASSERT_EQ(triggers.size(), 2u);
    for (const Switch& s : std::vector<Switch>{{GATE_LEVER, "Gate lever", GATE, false},
                                               {DOOR_SENSOR, "Door sensor", DOOR, true}}) {
        GameObject& o = Object(s.id);
        EXPECT_EQ(o.Name(), s.name);
        Collider* trigger = o.GetComponent<Collider>();
        ASSERT_NE(trigger, nullptr) << s.name;
        EXPECT_TRUE(trigger->IsTrigger()) << s.name;
        EXPECT_NE(std::find(triggers.begin(), triggers.end(), trigger), triggers.end()) << s.name;
        auto props = TiledProperties::Of(o);
        ASSERT_TRUE(props) << s.name;
        // The game's rule: disable_collider wins, else enable_collider.
        int pointer = props->disable_collider > 0 ? props->disable_collider : props->enable_collider;
        // The gate lever must give 8 with enable_collider unset, so its id can only have come from
        // disable_collider.
        EXPECT_EQ(pointer, s.target) << s.name;
        EXPECT_EQ(props->enable_collider > 0, s.switchOn) << s.name;
        GameObject& target = Object(pointer);
        ASSERT_NE(target.GetComponent<Collider>(), nullptr) << s.name;
        EXPECT_FALSE(target.GetComponent<Collider>()->IsTrigger()) << s.name;
    }
}

}  // namespace
}  // namespace rv::test
