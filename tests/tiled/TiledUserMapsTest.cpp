// Maps as Tiled users make them: tile sets without a columns attribute, transparent colours,
// animated tiles, tile ids past their tile set, and maps saved as JSON (fixtures made by
// tools/make_tiled_cases.py).
#include <gtest/gtest.h>

#include <string>

#include "TiledFixtures.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/TileChunkCache.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledTileImages.h"
#include "platform/tiled/TiledTileLayerRenderer.h"
#include "support/TestEngine.h"

namespace rv::test {
namespace {

using platform::GameObject;
using platform::TiledMap;
using platform::TiledMapLoader;
using platform::TiledTileImages;

// These fixtures sit in their own folder below the map folder. The result is still relative and
// has to pass through LoadMap or MapPath.
std::string User(const std::string& name) {
    return "users/" + name;
}

// The fixtures' tile colours, as 0xRRGGBBAA.
constexpr uint32_t TILE4 = 0xC828C8FF;
constexpr uint32_t TILE5 = 0x28C8C8FF;

// The engine fixture supplies the scene S(), the engine E() and Frames(), which the drawing tests
// need; loading alone would do without them.
class TiledUserMapsTest : public EngineTest {};

// Tile n lies at column n % 3, row n / 3. GID 5 is tile 4, so column 1, row 1: with a margin of 1
// and a step of 16 + 2 pixels both x and y are 1 + 18 = 19. Tile 5 is one column on, at x 1 + 2 *
// 18 = 37. A wrong column count would shift both.
TEST_F(TiledUserMapsTest, WithoutColumnsTheTilesAreCutAsTheEditorCutsThem) {
    const TiledMap map = LoadMap(User("no_columns.tmx"));
    ASSERT_EQ(map.tilesets.size(), 2u);
    EXPECT_EQ(map.tilesets[0].columns, 3) << "from the image width, margin and spacing";
    const TiledTileImages images(map);
    struct Case {
        uint32_t gid;
        int x, y;
        uint32_t colour;
    };
    // The second tile set's image has no width in the file: its texture gives it.
    for (const Case& c :
         {Case{5, 19, 19, TILE4}, Case{6, 37, 19, TILE5}, Case{11, 19, 19, TILE4}, Case{12, 37, 19, TILE5}}) {
        const auto src = images.Find(map, c.gid);
        // Stops before the texture is used below, as a tile whose image is missing has none.
        ASSERT_TRUE(src.texture) << "gid " << c.gid;
        EXPECT_EQ(src.x, c.x) << "gid " << c.gid;
        EXPECT_EQ(src.y, c.y) << "gid " << c.gid;
        EXPECT_EQ(src.w, 16);
        // Samples the middle of the 16 pixel tile, so the colour proves that the rectangle covers
        // the right tile and not merely that the numbers agree.
        EXPECT_EQ(src.texture->PixelAt(src.x + 8, src.y + 8), c.colour) << "gid " << c.gid;
    }
}

TEST_F(TiledUserMapsTest, TheTransparentColourIsClearedAndOnlyWhereTheFileAsks) {
    const TiledMap keyed = LoadMap(User("trans.tmx"));
    const auto src = TiledTileImages(keyed).Find(keyed, 1);
    ASSERT_TRUE(src.texture);
    // Pixels are 0xRRGGBBAA, so the low byte is the alpha.
    EXPECT_EQ(src.texture->PixelAt(0, 0) & 0xFF, 0u) << "the magenta border is see-through";
    EXPECT_EQ(src.texture->PixelAt(8, 8) & 0xFF, 0xFFu) << "the tile itself is not";

    // The same image without the attribute keeps its magenta.
    std::string text = *TiledMapLoader::ReadFile(MapPath(User("trans.tmx")));
    // 15 is the length of the attribute with its leading space. The text has to be in the fixture
    // exactly like this, otherwise find returns npos and replace throws.
    text.replace(text.find(" trans=\"ff00ff\""), 15, "");
    // Keeps the original path so that the image is still found beside the map.
    auto plain = TiledMapLoader::LoadFromText(text, MapPath(User("trans.tmx")), &TiledMapLoader::ReadFile);
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(TiledTileImages(*plain.map).Find(*plain.map, 1).texture->PixelAt(0, 0), 0xFF00FFFFu);
}

TEST_F(TiledUserMapsTest, AnAnimatedTilePlaysItsFramesInTurn) {
    const TiledMap map = LoadMap(User("animated.tmx"));
    const auto& ts = map.tilesets[0];
    struct Case {
        int64_t ms;
        int shown;
    };
    // Tile 1 shows for 100 ms and tile 2 for 300 ms, so a round takes 400 ms. The cases sit on
    // both sides of each change, and 950 ms is 150 ms into the third round, which is tile 2. A
    // frame's end time already belongs to the next frame.
    for (const Case& c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{399, 2}, Case{400, 1}, Case{950, 2}})
        EXPECT_EQ(ts.FrameAt(0, c.ms), c.shown) << c.ms << " ms";
    EXPECT_EQ(ts.FrameAt(2, 150), 2) << "a tile without animation is itself";

    // Drawn: the first cell's picture moves along the atlas (three tiles across) as time goes.
    ASSERT_NE(platform::TiledMapBuilder::Load(S(), MapPath(User("animated.tmx"))), nullptr);
    // The cast holds only while the tests run on the null backend, which records draw calls
    // instead of drawing.
    auto& null = static_cast<platform::NullRenderBackend&>(platform::RenderSystem::Of(E()).Backend());
    // Reads the left edge of the first recorded quad. The -1 for "no quad drawn" lies outside the
    // texture range, so it can never pass as a match.
    auto firstU = [&] {
        for (const auto& c : null.Calls())
            if (c.kind == platform::NullRenderBackend::Call::Kind::quad)
                return c.quad[0].uv.x;
        return -1.0f;
    };
    struct Shown {
        int frames;
        float u;
    };
    // 1/60 s a frame: 17 ms shows tile 1, 167 ms tile 2, 417 ms tile 1 again.
    for (Shown s : {Shown{1, 1.0f / 3}, Shown{9, 2.0f / 3}, Shown{15, 1.0f / 3}}) {
        // The counts add up over the loop: 1, then 1 + 9 = 10, then 10 + 15 = 25 frames since the
        // map was built.
        Frames(s.frames);
        EXPECT_NEAR(firstU(), s.u, 1e-4f);
    }
}

// The wording is part of what is tested: the message has to name the file and, for a bad tile, the
// layer, cell, tile and tile set, so that a map maker can find the spot.
TEST_F(TiledUserMapsTest, TileIdsPastTheirTileSetAndJsonMapsAreRefusedClearly) {
    struct Case {
        const char* file;
        const char* what;
    };
    for (const Case& c : {Case{"beyond_count.tmx",
                               "layer 'Ground', cell (2, 1): tile 6 is beyond tile set 'four', "
                               "which has 4 tiles"},
                          Case{"saved_as_json.tmj", "JSON maps are not supported; save as .tmx"}}) {
        // A refused map comes back as a false result with an error text, not as an exception or a
        // half-loaded map.
        const auto r = TiledMapLoader::Load(MapPath(User(c.file)));
        ASSERT_FALSE(r) << c.file;
        EXPECT_NE(r.error.find(c.file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.what), std::string::npos) << r.error;
    }
}

// A 2 x 2 map whose "Surround" layer paints one tile with a collision shape.
constexpr const char* SURROUNDED = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="2" height="2" tilewidth="16"
     tileheight="16" infinite="0" nextlayerid="4" nextobjectid="1">
 <properties><property name="surround" value="Surround"/></properties>
 <tileset firstgid="1" name="anim" tilewidth="16" tileheight="16" tilecount="3" columns="3">
  <image source="plain_sheet.png" width="48" height="16"/>
  <tile id="2"><objectgroup><object id="1" x="0" y="0" width="16" height="16"/></objectgroup></tile>
 </tileset>
 <layer id="1" name="Surround" width="2" height="2"><data encoding="csv">0,0,0,3</data></layer>
 <layer id="2" name="Ground" width="2" height="2"><data encoding="csv">2,2,2,2</data></layer>
 <group id="3" name="Nested">
  <layer id="4" name="Surround" width="2" height="2"><data encoding="csv">3,0,0,0</data></layer>
 </group>
</map>)";

// Two layers share the name: one at the top level, which the map's surround property picks, and
// one inside a group, which has to stay an ordinary layer.
TEST_F(TiledUserMapsTest, TheSurroundLayerIsDrawnAllAroundTheMapAndCannotBeTouched) {
    auto loaded =
        TiledMapLoader::LoadFromText(SURROUNDED, MapPath(User("surrounded.tmx")), &TiledMapLoader::ReadFile);
    ASSERT_TRUE(loaded) << loaded.error;
    // The map is moved into shared ownership, so loaded.map must not be used from here on.
    platform::GameObject& root =
        platform::TiledMapBuilder::Build(S(), std::make_shared<const TiledMap>(std::move(*loaded.map)));
    platform::GameObject& surround = *root.FindChild("Surround");
    EXPECT_TRUE(surround.GetComponent<platform::TiledTileLayerRenderer>()->IsSurround());
    // The painted tile has a collision shape, which normally becomes a child object. The nested
    // layer paints the same tile once and gets its one child, which shows that the shape itself
    // works.
    EXPECT_EQ(surround.ChildCount(), 0u) << "no colliders past the edge";
    platform::GameObject& nested = *root.FindChild("Nested")->FindChild("Surround");
    EXPECT_FALSE(nested.GetComponent<platform::TiledTileLayerRenderer>()->IsSurround()) << "top level only";
    EXPECT_EQ(nested.ChildCount(), 1u);

    // Around the 2 x 2 map every cell in view gets the surround's tile (u 2/3); inside, only
    // the ground's (u 1/3) and the nested layer's. Counted tile by tile, without the chunk cache.
    const bool chunks = platform::TileChunkCache::enabled;
    // This switch is shared by the whole process and is put back below. No ASSERT may stand in
    // between: it would return early and leave the cache off for later tests.
    platform::TileChunkCache::enabled = false;
    GameObject& cam = S().CreateObject("Main Camera");
    cam.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    // The size is half the view's height, so 4 gives a view 8 units high.
    cam.AddComponent<platform::Camera>().orthographicSize = 4.0f;
    // The middle of the map: it spans 2 units to the right and 2 down from the origin, with y
    // pointing up.
    cam.SetPosition(platform::Vec3(1.0f, -1.0f, -10.0f));
    platform::RenderSystem::Of(E());
    Frames(1);
    auto& null = static_cast<platform::NullRenderBackend&>(platform::RenderSystem::Of(E()).Backend());
    size_t outside = 0, ground = 0;
    for (const auto& c : null.Calls()) {
        if (c.kind != platform::NullRenderBackend::Call::Kind::quad)
            continue;
        // GID 3 is tile 2 of three across, so its left edge is at 2/3; GID 2 is tile 1, at 1/3.
        // The nested layer's tile has the same u as the surround and is counted as outside too.
        if (std::abs(c.quad[0].uv.x - 2.0f / 3) < 1e-4f)
            ++outside;
        else if (std::abs(c.quad[0].uv.x - 1.0f / 3) < 1e-4f)
            ++ground;
    }
    platform::TileChunkCache::enabled = chunks;
    // One quad for each cell of the map. More would mean that the ground was repeated past the
    // edge as well.
    EXPECT_EQ(ground, 4u);
    // 64 cells in view less the map's 4 leave 60, and the nested tile adds one. The check is a
    // lower bound because cells just past the view may be drawn too.
    EXPECT_GT(outside, 60u) << "the 8 x 8 view and more, less the map";
}

}  // namespace
}  // namespace rv::test
