// Level1's map, loaded and built as the level scene gets it: a clean load with its tile set
// image, obstacles under several lock ranges, pick-ups that stay solid and name real effect
// carriers, and tile layers on the game's sorting layers (that nothing lies outside the map
// is checked for every shipped map in MapCollidersInsideTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "map/GridView.h"
#include "map/TiledProperties.h"
#include "maps/MapFileTest.h"
#include "platform/core/Log.h"
#include "platform/core/Properties.h"
#include "platform/physics/Collider.h"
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

const std::filesystem::path MAP = std::filesystem::path(RAVENOUS_ASSETS_DIR) / "maps" / "Level1.tmx";

// Object ids fixed by tools/make_level1_assets.py.
constexpr int NECTAR_FLOWER = 6, NECTAR_TOUCH = 7;
const std::set<int> SOLID_PICKUPS{1, 2, 3, 4, 5, 7, 8};

bool ValidEffect(EffectType t) {
    return t >= EffectType::speed && t <= EffectType::level;
}

class Level1MapTest : public MapFileTest {
protected:
    Level1MapTest() : MapFileTest(MAP) {}
};

TEST_F(Level1MapTest, LoadsCleanlyWithItsTileSetImage) {
    platform::TiledLoadResult r = platform::TiledMapLoader::Load(MAP);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.map->warnings.empty()) << r.map->warnings.front();
    EXPECT_EQ(map->MapSize(), (platform::Int2{32, 32}));
    EXPECT_EQ(r.map->tileWidth, 32);
    EXPECT_EQ(r.map->tileHeight, 32);
    ASSERT_EQ(r.map->tilesets.size(), 1u);
    const platform::TiledTileset& ts = r.map->tilesets[0];
    EXPECT_EQ(ts.source, "Level1Tiles.tsx");
    EXPECT_TRUE(std::filesystem::is_regular_file(ts.image.path)) << ts.image.path;
    EXPECT_GE(std::count_if(ts.tiles.begin(), ts.tiles.end(), [](auto& t) { return !t.collision.empty(); }),
              10);
    // Building it with its images logs nothing: every image and GID resolves.
    EXPECT_TRUE(platform::Log::Instance().Lines().empty()) << platform::Log::Instance().Lines().front();
}

TEST_F(Level1MapTest, ObstaclesCarrySeveralLockRangesOnTheirParents) {
    // Range -> how many obstacles carry it; pick-ups are the only colliders on a bare parent.
    std::map<std::pair<int, int>, int> ranges;
    std::set<int> bare;
    for (Collider* c : colliders) {
        EXPECT_FALSE(c->IsTrigger()) << c->Owner().Name();
        if (auto parent = TiledProperties::Of(*c->Owner().Parent())) {
            ++ranges[{parent->level_lock_min, parent->level_lock_max}];
        } else if (auto* o = c->Owner().GetComponent<platform::TiledObjectComponent>()) {
            bare.insert(o->Id());
        } else {
            ADD_FAILURE() << c->Owner().Name() << " has neither a lock range nor a map object id";
        }
    }
    std::set<std::pair<int, int>> kinds;
    for (auto& [range, count] : ranges) {
        kinds.insert(range);
        EXPECT_GE(count, 3) << range.first << "-" << range.second;
    }
    // Everybody but the raven, levels 3 up (small ones slip through), levels 1-2 (large ones
    // step over), the middle levels.
    EXPECT_EQ(kinds, (std::set<std::pair<int, int>>{{1, 5}, {3, 6}, {1, 2}, {2, 4}}));
    EXPECT_EQ(bare, SOLID_PICKUPS);
}

TEST_F(Level1MapTest, PickupsOnABareLayerNameCarriersWithEffects) {
    GameObject* items = root->FindChild("Pickups") ? root->FindChild("Pickups")->FindChild("Items") : nullptr;
    ASSERT_NE(items, nullptr);
    // A layer with properties but no lock would make the pick-ups pass through.
    EXPECT_EQ(items->GetComponent<platform::Properties>(), nullptr);
    std::set<int> touched;
    for (size_t i = 0; i < items->ChildCount(); ++i) {
        GameObject& o = items->Child(i);
        auto props = TiledProperties::Of(o);
        ASSERT_TRUE(props) << o.Name();
        if (props->pointer <= 0)
            continue;  // drawn only; found through a pointer
        ASSERT_NE(o.GetComponent<Collider>(), nullptr) << o.Name();
        EXPECT_FALSE(o.GetComponent<Collider>()->IsTrigger()) << o.Name();
        touched.insert(o.GetComponent<platform::TiledObjectComponent>()->Id());
        GameObject* carrier = map->FindMapObject(props->pointer);
        ASSERT_NE(carrier, nullptr) << o.Name() << " names " << props->pointer;
        auto effect = TiledProperties::Of(*carrier);
        ASSERT_TRUE(effect) << carrier->Name();
        EXPECT_GE(effect->effect_level, 1) << carrier->Name();
        EXPECT_LE(effect->effect_level, 5) << carrier->Name();
        EXPECT_TRUE(ValidEffect(effect->effect_type)) << carrier->Name();
        EXPECT_TRUE(effect->effect2_type == EffectType::unknown || ValidEffect(effect->effect2_type))
            << carrier->Name();
        // Timed effects need a time, amounts an amount.
        for (auto [type, time, value] :
             {std::tuple{effect->effect_type, effect->effect_time, effect->effect_value},
              std::tuple{effect->effect2_type, effect->effect2_time, effect->effect2_value}}) {
            if (type == EffectType::speed || type == EffectType::level) {
                EXPECT_TRUE(time > 0 && value != 0) << carrier->Name();
            } else if (type == EffectType::invulnerability) {
                EXPECT_GT(time, 0) << carrier->Name();
            } else if (type == EffectType::points) {
                EXPECT_NE(value, 0) << carrier->Name();
            }
        }
    }
    EXPECT_EQ(touched, SOLID_PICKUPS);
    // The nectar is touched through a shape over the flower that carries it.
    auto touch = TiledProperties::Of(*map->FindMapObject(NECTAR_TOUCH));
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->pointer, NECTAR_FLOWER);
    EXPECT_EQ(map->FindMapObject(NECTAR_FLOWER)->GetComponent<Collider>(), nullptr);
}

TEST_F(Level1MapTest, TileLayersDrawOnTheGameSortingLayers) {
    struct Row {
        std::vector<std::string> path;
        std::string sortingLayer;
        int order;
    };
    for (const Row& row : std::vector<Row>{{{"Ground"}, "layer1", 0},
                                           {{"Pond"}, "layer1", 1},
                                           {{"Obstacles", "Rocks"}, "layer1", 2},
                                           {{"Obstacles", "Puddles and logs"}, "layer1", 3},
                                           {{"Obstacles", "Thorns"}, "layer2", 0},
                                           {{"Obstacles", "Hedges"}, "layer3", 0},
                                           {{"Tree tops"}, "layer6", 0}}) {
        GameObject* o = root;
        for (const std::string& name : row.path)
            o = o ? o->FindChild(name) : nullptr;
        ASSERT_NE(o, nullptr) << row.path.back();
        auto* r = o->GetComponent<platform::TiledTileLayerRenderer>();
        ASSERT_NE(r, nullptr) << row.path.back();
        EXPECT_EQ(r->sortingLayerName, row.sortingLayer) << row.path.back();
        EXPECT_EQ(r->sortingOrder, row.order) << row.path.back();
        EXPECT_TRUE(r->Enabled()) << row.path.back();
    }
    // Tree tops fade once the player has outgrown hiding under them, and block nobody.
    GameObject* tops = root->FindChild("Tree tops");
    auto props = TiledProperties::Of(*tops);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->fadeOutLevel, 2);
    EXPECT_EQ(tops->ChildCount(), 0u);
}

}  // namespace
}  // namespace rv::test
