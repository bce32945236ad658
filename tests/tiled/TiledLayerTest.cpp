// Tile, object, image and group layers: nesting, offsets, visibility and opacity.
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "platform/tiled/TiledGeometry.h"

namespace rv::test {
namespace {

using platform::TiledLayerKind;

// A parent is visited before its children, and a group's whole content before the group's next
// sibling. Layers later in the list are drawn over earlier ones, so this order must survive
// loading.
TEST(TiledLayer, GroupsNestInDrawingOrder) {
    platform::TiledMap map = LoadMap("groups.tmx");
    std::vector<std::pair<std::string, std::string>> seen;
    map.ForEachLayer([&](const platform::TiledLayer& l, const platform::TiledLayer* parent) {
        seen.emplace_back(l.name, parent ? parent->name : "");
    });
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Floor", ""},      {"Outer", ""},      {"Inner", "Outer"},
        {"Walls", "Inner"}, {"Marks", "Inner"}, {"Backdrop", "Outer"}};
    EXPECT_EQ(seen, expected);

    const platform::TiledLayer& outer = map.layers[1];
    EXPECT_EQ(outer.kind, TiledLayerKind::Group);
    EXPECT_EQ(outer.properties.ToMap(), (std::map<std::string, std::string>{{"trap_type", "rockfall"}}));
    const platform::TiledLayer& inner = outer.layers[0];
    EXPECT_EQ(inner.kind, TiledLayerKind::Group);
    EXPECT_EQ(inner.layers[0].kind, TiledLayerKind::Tile);
    EXPECT_EQ(inner.layers[1].kind, TiledLayerKind::Object);
    EXPECT_EQ(outer.layers[1].kind, TiledLayerKind::Image);
    EXPECT_EQ(outer.layers[1].image.source, "tilesets/terrain.png");
    // The addresses are compared, not the content: FindLayer gives a pointer into the map's own
    // tree, which is valid only as long as the map is.
    EXPECT_EQ(map.FindLayer("Walls"), &inner.layers[0]);
    EXPECT_EQ(map.FindLayer("nothing"), nullptr);
}

TEST(TiledLayer, OffsetsVisibilityAndOpacity) {
    platform::TiledMap map = LoadMap("groups.tmx");
    platform::TiledGeometry g(map);
    struct Case {
        const char* name;
        float offsetX, offsetY;  // world units, relative to the parent
        bool visible;
        float opacity;
    };
    // Each value is the layer's own and nothing is inherited. Walls stays visible with opacity
    // 0.75 although its parent Inner is hidden at 0.5, and its offset is 0 although Outer and
    // Inner add up to (1.5, -1.75). Whoever places or draws a layer has to combine these along the
    // chain of parents.
    const Case cases[] = {
        {"Floor", 0, 0, true, 1},
        {"Outer", 1, -2, true, 1},
        {"Inner", 0.5f, 0.25f, false, 0.5f},
        {"Walls", 0, 0, true, 0.75f},
        {"Marks", -0.125f, -0.125f, true, 1},
        {"Backdrop", 0, 0, true, 1},
    };
    for (const Case& c : cases) {
        const platform::TiledLayer* l = map.FindLayer(c.name);
        ASSERT_NE(l, nullptr) << c.name;
        EXPECT_VEC2_NEAR(g.LayerOffset(*l), c.offsetX, c.offsetY);
        EXPECT_EQ(l->visible, c.visible) << c.name;
        EXPECT_FLOAT_EQ(l->opacity, c.opacity) << c.name;
    }
    EXPECT_VEC2_NEAR(map.FindLayer("Backdrop")->parallax, 0.5f, 0.5f);
}

TEST(TiledLayer, NestedTileLayerDecodes) {
    platform::TiledMap map = LoadMap("groups.tmx");
    const platform::TiledLayer* walls = map.FindLayer("Walls");
    ASSERT_NE(walls, nullptr);
    // The 4 x 4 cells are stored row by row, so column x of row y is at y * 4 + x. GID 2 at index
    // 1 is cell (1, 0), and GID 3 at index 2 * 4 + 2 = 10 is cell (2, 2).
    EXPECT_EQ(walls->gids, (std::vector<uint32_t>{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(map.FindLayer("Floor")->gids, std::vector<uint32_t>(16, 1u));
    // The object sits two groups deep, so FindObject must search nested layers too.
    EXPECT_EQ(map.FindObject(1)->name, "mark");
}

}  // namespace
}  // namespace rv::test
