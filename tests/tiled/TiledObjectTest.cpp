// Map objects: every shape, rotation, tile objects, templates and the class attribute.
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "platform/tiled/TiledGid.h"

namespace rv::test {
namespace {

using platform::TiledObjectShape;

// Walks one table against objects.tmx, so a new shape needs only a new row. Points, polygons and
// polylines carry no size of their own, and their rows expect width and height 0.
TEST(TiledObject, EveryShapeIsRead) {
    platform::TiledMap map = LoadMap("objects.tmx");
    // Rows are matched by object id. The name doubles as the label printed when a check fails.
    struct Case {
        int id;
        const char* name;
        TiledObjectShape shape;
        float x, y, width, height, rotation;
    };
    const Case cases[] = {
        {1, "box", TiledObjectShape::Rectangle, 32, 64, 64, 32, 0},
        {2, "turned box", TiledObjectShape::Rectangle, 64, 64, 64, 32, 90},
        {3, "circle", TiledObjectShape::Ellipse, 96, 32, 32, 32, 0},
        {4, "oval", TiledObjectShape::Ellipse, 128, 32, 64, 32, 0},
        {5, "spot", TiledObjectShape::Point, 16, 16, 0, 0, 0},
        {6, "wedge", TiledObjectShape::Polygon, 128, 128, 0, 0, 45},
        {7, "path", TiledObjectShape::Polyline, 0, 192, 0, 0, 0},
        {8, "tile", TiledObjectShape::Tile, 0, 256, 32, 32, 0},
        {11, "label", TiledObjectShape::Text, 0, 288, 64, 16, 0},
        {15, "tile turned", TiledObjectShape::Tile, 128, 256, 32, 32, 90},
    };
    for (const Case& c : cases) {
        // The lookup goes by id, not by position in the file, so the gaps in the ids above (8, 11,
        // 15) do no harm.
        const platform::TiledObject& o = ObjectOf(map, c.id);
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.shape, c.shape) << c.name;
        EXPECT_VEC2_NEAR(o.position, c.x, c.y);
        // Sizes and rotations are compared exactly. That works because the values are small whole
        // numbers, which a float holds without rounding.
        EXPECT_EQ(o.width, c.width) << c.name;
        EXPECT_EQ(o.height, c.height) << c.name;
        EXPECT_EQ(o.rotation, c.rotation) << c.name;
        EXPECT_TRUE(o.visible) << c.name;
    }
    EXPECT_FALSE(ObjectOf(map, 17).visible);
    EXPECT_EQ(ObjectOf(map, 11).text, "Hello");
    // Points are relative to the object's position and stay unrotated: the wedge sits at (128,
    // 128) turned by 45 degrees, yet its list starts at (0, 0) and its second point is (32, 0).
    const std::vector<platform::Vec2> wedge = {{0, 0}, {32, 0}, {32, 32}};
    EXPECT_EQ(ObjectOf(map, 6).points, wedge);
    const std::vector<platform::Vec2> path = {{0, 0}, {64, 0}, {64, 64}};
    EXPECT_EQ(ObjectOf(map, 7).points, path);
}

TEST(TiledObject, TileObjectKeepsItsFlipFlags) {
    platform::TiledMap map = LoadMap("objects.tmx");
    EXPECT_EQ(ObjectOf(map, 8).gid, 2u);
    // The stored gid is the raw value with its flag bits, so it has to go through Decode before
    // its id can be compared. Object 8 has no flags, which is why its raw gid equals 2 directly.
    platform::TiledGid flipped = platform::TiledGid::Decode(ObjectOf(map, 9).gid);
    EXPECT_EQ(flipped.id, 2u);
    EXPECT_TRUE(flipped.flipVertically);
    EXPECT_FALSE(flipped.flipHorizontally);
}

TEST(TiledObject, ClassComesFromEitherAttribute) {
    platform::TiledMap map = LoadMap("objects.tmx");
    EXPECT_EQ(ObjectOf(map, 13).type, "Trigger");  // Tiled 1.9
    EXPECT_EQ(ObjectOf(map, 14).type, "Spawner");  // Tiled 1.8 and 1.10+
    // An object with no class gives an empty string, not an error.
    EXPECT_EQ(ObjectOf(map, 1).type, "");
    // A tile object without its own class takes its tile's.
    EXPECT_EQ(map.ObjectType(ObjectOf(map, 8)), "wall");
    // A class set on the object itself is returned unchanged.
    EXPECT_EQ(map.ObjectType(ObjectOf(map, 14)), "Spawner");
}

TEST(TiledObject, TemplateInstanceTakesTheTemplateAndItsOverrides) {
    platform::TiledMap map = LoadMap("objects.tmx");
    const platform::TiledObject& crate = ObjectOf(map, 12);
    // The template path is kept as the map writes it, not resolved to a full path.
    EXPECT_EQ(crate.templateFile, "templates/crate.tx");
    EXPECT_EQ(crate.name, "crate");
    EXPECT_EQ(crate.type, "Crate");
    EXPECT_EQ(crate.shape, TiledObjectShape::Tile);
    // The template's tile set GID 2 is the same tile in the map's copy of that tile set.
    EXPECT_EQ(crate.gid, 2u);
    EXPECT_VEC2_NEAR(crate.position, 160.0f, 256.0f);
    EXPECT_EQ(crate.width, 32.0f);
    // Template and instance properties end up in one list, so a reader of the object need not open
    // the template.
    EXPECT_EQ(crate.properties.ToMap(),
              (std::map<std::string, std::string>{{"level_lock_max", "3"}, {"weight", "2.5"}}));
}

TEST(TiledObject, TemplateTileIsMappedOntoTheMapsFirstGid) {
    // The map lists the template's tile set second, so its GIDs start later than the template's.
    const std::string dir = MapPath("");
    std::string tmx = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
 <tileset firstgid="1" name="other" tilewidth="32" tileheight="32" tilecount="10" columns="10"><image source="x.png"/></tileset>
 <tileset firstgid="11" source="tilesets/terrain.tsx"/>
 <objectgroup name="O"><object id="1" template="templates/crate.tx" x="0" y="32"/></objectgroup>
</map>)";
    // Only the map text is in memory. The made-up file name supplies the folder against which the
    // template and the .tsx are resolved, and ReadFile fetches those from disk.
    platform::TiledLoadResult r =
        platform::TiledMapLoader::LoadFromText(tmx, dir + "virtual.tmx", platform::TiledMapLoader::ReadFile);
    ASSERT_TRUE(r) << r.error;
    // The template's GID 2 is local tile 1. With the map's first GID of 11 that becomes 11 + 1 =
    // 12; a plain copy of 2 would point into the tile set "other".
    EXPECT_EQ(ObjectOf(*r.map, 1).gid, 12u);
    EXPECT_EQ(r.map->TileFor(12)->type, "wall");
}

}  // namespace
}  // namespace rv::test
