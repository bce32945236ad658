// Tile sets: embedded and external (.tsx beside or below the map), per-tile data.
#include <gtest/gtest.h>

#include <filesystem>

#include "TiledFixtures.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

TEST(TiledTileset, ExternalTilesetIsReadRelativeToTheMap) {
    platform::TiledMap map = LoadMap("objects.tmx");
    ASSERT_EQ(map.tilesets.size(), 1u);
    const platform::TiledTileset& ts = map.tilesets[0];
    EXPECT_EQ(ts.firstGid, 1u);
    EXPECT_EQ(ts.source, "tilesets/terrain.tsx");
    // Both sides are normalised, because the path is built by joining folders and could otherwise
    // differ in spelling while naming the same file.
    EXPECT_EQ(ts.path, fs::path(MapPath("tilesets/terrain.tsx")).lexically_normal());
    EXPECT_EQ(ts.name, "terrain");
    EXPECT_EQ(ts.tileWidth, 32);
    EXPECT_EQ(ts.tileCount, 8);
    EXPECT_EQ(ts.columns, 4);
    // The image is relative to the .tsx, not to the map.
    EXPECT_EQ(ts.image.source, "terrain.png");
    EXPECT_EQ(ts.image.path, fs::path(MapPath("tilesets/terrain.png")).lexically_normal());
    EXPECT_TRUE(fs::exists(ts.image.path));
    EXPECT_EQ(ts.image.width, 128);
    EXPECT_EQ(ts.image.height, 64);
}

TEST(TiledTileset, EmbeddedTilesetKeepsItsImagePathRelativeToTheMap) {
    platform::TiledMap map = LoadMap("encoding_csv.tmx");
    ASSERT_EQ(map.tilesets.size(), 1u);
    const platform::TiledTileset& ts = map.tilesets[0];
    // An empty source is how an embedded tile set can be told from an external one.
    EXPECT_TRUE(ts.source.empty());
    EXPECT_EQ(ts.image.path, fs::path(MapPath("tilesets/terrain.png")).lexically_normal());
    EXPECT_TRUE(ts.tiles.empty());
    // The tiles list holds only tiles that have data of their own, so a valid GID can still give
    // null here. Callers have to read null as "nothing special about this tile", not as a bad GID.
    EXPECT_EQ(map.TileFor(1), nullptr);
    // The tile set itself is found for the same range of GIDs, and as a pointer into the map's own
    // list.
    EXPECT_EQ(map.TilesetFor(8), &ts);
}

TEST(TiledTileset, TilesCarryClassPropertiesAndCollisionShapes) {
    platform::TiledMap map = LoadMap("objects.tmx");
    const platform::TiledTileset& ts = map.tilesets[0];
    // Three entries for a tile set of eight tiles: the list is sparse.
    ASSERT_EQ(ts.tiles.size(), 3u);

    // Tile takes the local tile id, not an index into the list. Id 1 is GID 2 in this map.
    const platform::TiledTile* wall = ts.Tile(1);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->type, "wall");
    EXPECT_EQ(wall->properties.ToMap(),
              (std::map<std::string, std::string>{{"level_lock_min", "2"}, {"solid", "true"}}));
    ASSERT_EQ(wall->collision.size(), 1u);
    EXPECT_EQ(wall->collision[0].shape, platform::TiledObjectShape::Rectangle);
    // Collision shapes use pixels from the tile's top left corner with y downwards, so y 16 and
    // height 16 cover the lower half of a 32 pixel tile.
    EXPECT_VEC2_NEAR(wall->collision[0].position, 0.0f, 16.0f);
    EXPECT_EQ(wall->collision[0].height, 16.0f);

    const platform::TiledTile* wedge = ts.Tile(2);
    ASSERT_NE(wedge, nullptr);
    ASSERT_EQ(wedge->collision.size(), 1u);
    EXPECT_EQ(wedge->collision[0].shape, platform::TiledObjectShape::Polygon);
    EXPECT_EQ(wedge->collision[0].points.size(), 3u);

    ASSERT_NE(ts.Tile(3), nullptr);
    EXPECT_EQ(ts.Tile(3)->collision[0].shape, platform::TiledObjectShape::Ellipse);
    // Tiles 0 and 7 are the ends of the range. Both exist in the image but have no entry, so the
    // lookup gives null.
    EXPECT_EQ(ts.Tile(0), nullptr);
    EXPECT_EQ(ts.Tile(7), nullptr);
}

// The file lists the higher range first on purpose. Lookup takes the last tile set whose first GID
// is not above the one asked for, which needs the list sorted by first GID.
TEST(TiledTileset, SeveralTilesetsSplitTheGidRange) {
    const char* tmx = R"(<map orientation="orthogonal" width="2" height="1" tilewidth="16" tileheight="16">
 <tileset firstgid="5" name="b" tilewidth="16" tileheight="16" tilecount="4" columns="4"><image source="b.png"/></tileset>
 <tileset firstgid="1" name="a" tilewidth="16" tileheight="16" tilecount="4" columns="4"><image source="a.png"/>
  <tile id="3" type="last"/></tileset>
 <layer name="L" width="2" height="1"><data encoding="csv">4,5</data></layer>
</map>)";
    // No file reader is needed, since both tile sets are embedded; the images are only named.
    platform::TiledLoadResult r = platform::TiledMapLoader::LoadFromText(tmx, "/virtual/two.tmx", nullptr);
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(r.map->tilesets.size(), 2u);
    // The tile set starting at 1 has moved to the front, although the file puts it second.
    EXPECT_EQ(r.map->tilesets[0].name, "a");
    EXPECT_EQ(r.map->TilesetFor(4)->name, "a");
    // GID 4 is local tile 4 - 1 = 3 of "a", the last one before "b" begins at 5.
    EXPECT_EQ(r.map->TileFor(4)->type, "last");
    EXPECT_EQ(r.map->TilesetFor(5)->name, "b");
    // Lookup has no upper limit: a GID far past the last tile set still gives that tile set, so a
    // non-null result does not prove that the tile exists.
    EXPECT_EQ(r.map->TilesetFor(900)->name, "b");
    EXPECT_EQ(r.map->TileFor(5), nullptr);
}

}  // namespace
}  // namespace rv::test
