// The maps of the free-roaming levels after the meadow hold what their scripts need: a clean
// load, obstacles with level locks that stop the bosses too, the boss start points on open
// ground inside the map, the camp's rider and cart paths, and the castle's danger zone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "map/DangerZone.h"
#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "maps/MapFileTest.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/Collider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/tiled/TiledMapLoader.h"

namespace rv::test {
namespace {

using platform::Collider;
using platform::GameObject;
using platform::Vec2;

const std::filesystem::path ASSETS(RAVENOUS_ASSETS_DIR);

struct LevelMap {
    const char* level;
    // Where the level's boss comes from; none for the camp.
    std::optional<Vec2> bossStart;
    // Path levels the script needs: the camp's riders (5) and its cart's (from the scene file).
    bool needsCampPaths;
    bool needsCastleZone;
};

// The creature level the scene file gives a template.
int TemplateLevel(const std::string& level, const std::string& name) {
    std::ifstream in(ASSETS / "scenes" / (level + ".json"));
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& c : scene.at("creatures"))
        if (c.at("template") == name)
            return c.at("level").get<int>();
    return 0;
}

class FreeRoamingMapsTest : public MapFileTest, public ::testing::WithParamInterface<LevelMap> {
protected:
    FreeRoamingMapsTest() : MapFileTest(ASSETS / "maps" / (std::string(GetParam().level) + ".tmx")) {}

    // Level -> path count, read as the map view reads fixed paths.
    std::map<int, int> PathLevels() {
        std::map<int, int> levels;
        for (Collider* c : S().FindObjectsOfType<Collider>()) {
            if (!dynamic_cast<platform::EdgeCollider*>(c) && !dynamic_cast<platform::PolygonCollider*>(c))
                continue;
            const GameObject* parent = c->Owner().Parent();
            auto props = parent ? TiledProperties::Of(*parent) : std::nullopt;
            if (props && props->npc_level_path > 0)
                ++levels[props->npc_level_path];
        }
        return levels;
    }
};

TEST_P(FreeRoamingMapsTest, LoadsCleanlyWithItsOwnTileSet) {
    platform::TiledLoadResult r = platform::TiledMapLoader::Load(mapFile);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.map->warnings.empty()) << r.map->warnings.front();
    EXPECT_EQ(map->MapSize(), (platform::Int2{32, 32}));
    ASSERT_EQ(r.map->tilesets.size(), 1u);
    EXPECT_NE(r.map->tilesets[0].source, "Level1Tiles.tsx") << "a look of its own";
    EXPECT_TRUE(std::filesystem::is_regular_file(r.map->tilesets[0].image.path));
    EXPECT_TRUE(platform::Log::Instance().Lines().empty()) << platform::Log::Instance().Lines().front();
}

TEST_P(FreeRoamingMapsTest, ObstaclesStopTheBossesAndTheStartPointsLieOnOpenGround) {
    Frames(1);
    std::set<std::pair<int, int>> ranges;
    std::vector<Collider*> stopsBosses;
    for (Collider* c : colliders) {
        auto props = TiledProperties::Of(*c->Owner().Parent());
        // Paths and traps are not obstacles.
        if (!props || c->IsTrigger() || props->npc_level_path > 0 || props->level_lock_max == 0)
            continue;
        ranges.insert({props->level_lock_min, props->level_lock_max});
        if (props->level_lock_min <= 6 && props->level_lock_max >= 6)
            stopsBosses.push_back(c);
    }
    // Everybody, the big ones, the small ones, the middle.
    EXPECT_EQ(ranges, (std::set<std::pair<int, int>>{{1, 6}, {3, 6}, {1, 2}, {2, 4}}));
    EXPECT_FALSE(stopsBosses.empty());
    std::vector<Vec2> open{{16.0f, -24.0f}};  // the player's start in every scene file
    if (GetParam().bossStart)
        open.push_back(*GetParam().bossStart);
    for (Vec2 p : open) {
        EXPECT_TRUE(p.x > 1.0f && p.x < 31.0f && p.y < -1.0f && p.y > -31.0f) << p.x << ", " << p.y;
        // Room around it for a big body.
        for (Vec2 d :
             {Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(-1.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(0.0f, -1.0f)})
            for (Collider* c : stopsBosses)
                EXPECT_FALSE(c->OverlapPoint(p + d)) << c->Owner().Name() << " at " << p.x << ", " << p.y;
    }
}

TEST_P(FreeRoamingMapsTest, HasThePathsAndZonesItsScriptNeeds) {
    const std::map<int, int> paths = PathLevels();
    const GameObject* warning = nullptr;
    const Collider* zone = nullptr;
    for (platform::Properties* holder : root->GetComponentsInChildren<platform::Properties>(true)) {
        const DangerZone kind = TiledProperties::From(*holder).dangerZone;
        if (kind == DangerZone::sprite)
            warning = &holder->Owner();
        if (kind == DangerZone::collider)
            zone = holder->Owner().GetComponent<Collider>();
    }
    if (GetParam().needsCampPaths) {
        EXPECT_GE(paths.count(5) ? paths.at(5) : 0, 1) << "the riders' paths";
        const int cart = TemplateLevel(GetParam().level, "cartNPC");
        ASSERT_GT(cart, 0);
        EXPECT_GE(paths.count(cart) ? paths.at(cart) : 0, 1) << "the cart's path";
    } else {
        EXPECT_TRUE(paths.empty());
    }
    if (GetParam().needsCastleZone) {
        ASSERT_NE(warning, nullptr);
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->IsTrigger()) << "the zone strikes those inside, it blocks nobody";
        EXPECT_TRUE(zone->OverlapPoint(*GetParam().bossStart)) << "the golem starts at the castle gate";
    } else {
        EXPECT_EQ(warning, nullptr);
        EXPECT_EQ(zone, nullptr);
    }
}

TEST_P(FreeRoamingMapsTest, PathsRunClearOfWhatStopsTheirWalkers) {
    Frames(1);
    for (Collider* c : S().FindObjectsOfType<Collider>()) {
        const auto* edge = dynamic_cast<platform::EdgeCollider*>(c);
        const auto* polygon = dynamic_cast<platform::PolygonCollider*>(c);
        const GameObject* parent = c->Owner().Parent();
        auto props = parent ? TiledProperties::Of(*parent) : std::nullopt;
        if ((!edge && !polygon) || !props || props->npc_level_path <= 0)
            continue;
        const int level = props->npc_level_path;
        std::vector<Vec2> points;
        const Vec2 at = c->Owner().Position().XY();
        for (Vec2 p : edge ? edge->Points() : polygon->Points())
            points.push_back(p + at);
        if (polygon)
            points.push_back(points.front());
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
                const Vec2 p = points[i] + (points[i + 1] - points[i]) * t;
                for (Collider* o : colliders) {
                    auto lock = TiledProperties::Of(*o->Owner().Parent());
                    if (!lock || o->IsTrigger() || level < lock->level_lock_min ||
                        level > lock->level_lock_max)
                        continue;
                    EXPECT_FALSE(o->OverlapPoint(p))
                        << c->Owner().Name() << " runs into " << o->Owner().Name();
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FreeRoamingMapsTest,
                         ::testing::Values(LevelMap{"Level3", Vec2(16.0f, -9.0f), false, false},
                                           LevelMap{"Level3-1", Vec2(7.0f, -10.0f), false, false},
                                           LevelMap{"Level4", std::nullopt, true, false},
                                           LevelMap{"Level5", Vec2(16.0f, -9.0f), false, true},
                                           LevelMap{"Level5-1", Vec2(16.0f, -9.0f), false, false}),
                         [](const auto& info) {
                             std::string name = info.param.level;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace rv::test
