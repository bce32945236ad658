// The parallax and cloud setups the map view runs, on a tiny map with layer properties.
#include <gtest/gtest.h>

#include "fx/ForegroundParallax.h"
#include "fx/MapClouds.h"
#include "levels/Level.h"
#include "map/CloudsSetup.h"
#include "map/GridView.h"
#include "map/ParallaxSetup.h"
#include "platform/tiled/TiledLayerComponent.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "platform/tiled/TiledMapLoader.h"
#include "support/TestEngine.h"

using namespace rv;
using namespace rv::platform;

namespace {

// 4 x 3 tiles: a canopy with parallax to the right, layers whose parallax does not count, a
// cloud layer, and an object layer that asks for clouds but is no tile layer.
constexpr const char* MAP = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="3"
     tilewidth="32" tileheight="32" infinite="0" nextlayerid="7" nextobjectid="1">
 <layer id="1" name="Canopy" width="4" height="3">
  <properties>
   <property name="parallax_value" type="float" value="0.25"/>
   <property name="parallax_direction" value="right"/>
   <property name="visibleOutsideMask" type="bool" value="true"/>
  </properties>
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
 <layer id="2" name="Zero" width="4" height="3">
  <properties><property name="parallax_value" type="float" value="0"/>
   <property name="parallax_direction" value="top"/></properties>
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
 <layer id="3" name="Negative" width="4" height="3">
  <properties><property name="parallax_value" type="float" value="-1"/></properties>
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
 <layer id="4" name="Unknown" width="4" height="3">
  <properties><property name="parallax_value" value="0.5"/>
   <property name="parallax_direction" value="sideways"/></properties>
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
 <layer id="5" name="Clouds" width="4" height="3">
  <properties><property name="moveClouds" type="bool" value="true"/></properties>
  <data encoding="csv">0,0,0,0,0,0,0,0,0,0,0,0</data>
 </layer>
 <objectgroup id="6" name="NotTiles">
  <properties><property name="moveClouds" type="bool" value="true"/></properties>
 </objectgroup>
</map>)";

// Overrides only LevelID, which is enough to put a Level component into the scene before the map
// is built.
class QuietLevel : public ComponentOf<QuietLevel, Level> {
public:
    std::string LevelID() const override { return "Test"; }
};

// Each test gets its own scene and a freshly built map. By the time a test body starts, both
// setups are listed on the grid view and one frame has run, so the bodies only look up what ended
// up on each layer.
class MapEffectsSetupTest : public test::EngineTest {
protected:
    void SetUp() override {
        auto loaded = TiledMapLoader::LoadFromText(MAP, "/virtual/effects.tmx", nullptr);
        // A fatal failure here leaves SetUp before loaded.map is dereferenced, and GoogleTest then
        // skips the test body, so root is not used while still null.
        ASSERT_TRUE(loaded) << loaded.error;
        S().CreateObject("level").AddComponent<QuietLevel>();
        // The parsed map is moved out of loaded into shared, read-only ownership, so loaded.map
        // must not be read after this line.
        root = &TiledMapBuilder::Build(S(), std::make_shared<const TiledMap>(std::move(*loaded.map)));
        GridView& view = root->AddComponent<GridView>();
        // The list has to be filled before the frame below, because the tests expect the layer
        // components to exist once SetUp returns.
        view.featureSetups = {std::make_shared<ParallaxSetup>(), std::make_shared<CloudsSetup>()};
        Frames(1);
    }
    // Returns the first layer object with that name. The search goes through TiledLayerComponent,
    // so the object layer must carry one too for the NotTiles check to work.
    GameObject& Layer(const std::string& name) {
        for (auto* o : root->GetComponentsInChildren<TiledLayerComponent>(true))
            if (o->Owner().Name() == name)
                return o->Owner();
        // Throwing keeps the checks for an absent component honest: a misspelt layer name fails
        // the test instead of passing as "no component".
        throw std::runtime_error("no layer " + name);
    }
    GameObject* root = nullptr;
};

TEST_F(MapEffectsSetupTest, PositiveParallaxValuesGetAParallaxWithTheirDirectionsBox) {
    auto* canopy = Layer("Canopy").GetComponent<ForegroundParallax>();
    ASSERT_NE(canopy, nullptr);
    // The layer's parallax_value of 0.25 arrives unchanged as the smoothing.
    EXPECT_FLOAT_EQ(canopy->smoothing, 0.25f);
    EXPECT_TRUE(canopy->visibleOutsideMask);
    EXPECT_FLOAT_EQ(canopy->minX, 0.0f);
    EXPECT_FLOAT_EQ(canopy->maxX, 1.0f) << "one tile cell to the right";
    EXPECT_FLOAT_EQ(canopy->minY, 0.0f);
    EXPECT_FLOAT_EQ(canopy->maxY, 0.0f);
    // This layer names a valid direction, yet a value of 0 is not enough; the value must be above
    // zero.
    EXPECT_EQ(Layer("Zero").GetComponent<ForegroundParallax>(), nullptr);
    EXPECT_EQ(Layer("Negative").GetComponent<ForegroundParallax>(), nullptr);
    // A direction that does not parse: the box around the rest position.
    auto* unknown = Layer("Unknown").GetComponent<ForegroundParallax>();
    // The value 0.5 has no type attribute in the map text, which TMX takes as a string, so this
    // also covers a number given as text.
    ASSERT_NE(unknown, nullptr);
    EXPECT_FLOAT_EQ(unknown->minX, -1.0f);
    EXPECT_FLOAT_EQ(unknown->maxY, 1.0f);
}

TEST_F(MapEffectsSetupTest, CloudsGoOnTileLayersOnlyWithTheMapsSize) {
    auto* clouds = Layer("Clouds").GetComponent<MapClouds>();
    ASSERT_NE(clouds, nullptr);
    // The size is counted in tiles, 4 x 3, not in pixels, which would be 128 x 96.
    EXPECT_FLOAT_EQ(clouds->width, 4.0f);
    EXPECT_FLOAT_EQ(clouds->height, 3.0f);
    // The cloud layer does not set this property, unlike the canopy, so false is the value for a
    // missing one.
    EXPECT_FALSE(clouds->visibleOutsideMask);
    // This layer carries the same moveClouds property as the cloud layer, so only its kind can
    // keep the clouds away.
    EXPECT_EQ(Layer("NotTiles").GetComponent<MapClouds>(), nullptr);
    EXPECT_EQ(Layer("Canopy").GetComponent<MapClouds>(), nullptr);
    Frames(2);
    // ChildCount covers every child of the layer, so anything else parented to it would break this
    // check too.
    EXPECT_EQ(Layer("Clouds").ChildCount(), 2u) << "the two copies";
}

}  // namespace
