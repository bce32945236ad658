// Tile layer data: every encoding of the same layer, and the flip flags in the GIDs.
#include <gtest/gtest.h>

#include "TiledFixtures.h"
#include "platform/tiled/TiledGid.h"

namespace rv::test {
namespace {

using platform::TiledGid;

// Short names keep the expected tables below readable. They are or-ed onto a tile number to form
// the raw GID.
constexpr uint32_t H = TiledGid::FLIPPED_HORIZONTALLY;
constexpr uint32_t V = TiledGid::FLIPPED_VERTICALLY;
constexpr uint32_t D = TiledGid::FLIPPED_DIAGONALLY;

// The layer all encoding fixtures hold, row by row from the top.
const std::vector<uint32_t> EXPECTED = {1, 2 | H, 3 | V, 4 | D,     0, 5 | H | V, 6 | H | V | D,
                                        8, 7,     0,     1 | V | D, 2};

// The parameter is the fixture's file name, so each encoding runs and fails as a test of its own.
class TiledEncoding : public ::testing::TestWithParam<const char*> {};

// All the files must give the identical raw GIDs, flags included, so a decoder that drops the high
// bits fails here.
TEST_P(TiledEncoding, DecodesToTheSameGids) {
    platform::TiledMap map = LoadMap(GetParam());
    ASSERT_EQ(map.layers.size(), 1u);
    const platform::TiledLayer& layer = map.layers[0];
    EXPECT_EQ(layer.kind, platform::TiledLayerKind::Tile);
    EXPECT_EQ(layer.width, 4);
    EXPECT_EQ(layer.height, 3);
    EXPECT_EQ(layer.gids, EXPECTED);
    // RawGid takes column, then row. With a width of 4, (3, 0) is index 3 and (2, 2) is index 2 *
    // 4 + 2 = 10. The second case would give another cell if the stride were wrong.
    EXPECT_EQ(layer.RawGid(3, 0), 4 | D);
    EXPECT_EQ(layer.RawGid(2, 2), 1 | V | D);
    EXPECT_TRUE(map.warnings.empty());
}

// A fixture for a further encoding has to hold the same 4 x 3 layer before it can be listed here.
INSTANTIATE_TEST_SUITE_P(Files, TiledEncoding,
                         ::testing::Values("encoding_csv.tmx", "encoding_base64.tmx", "encoding_zlib.tmx",
                                           "encoding_gzip.tmx", "encoding_xml.tmx"));

// The id is what remains once the top four bits are cleared, so 0xFFFFFFFF gives 0x0FFFFFFF with
// all three flips set.
TEST(TiledGid, FlipFlagsComeOffTheTopBits) {
    struct Case {
        uint32_t raw;
        uint32_t id;
        bool h, v, d;
    };
    const Case cases[] = {
        {0, 0, false, false, false},
        {5, 5, false, false, false},
        {5 | H, 5, true, false, false},
        {5 | V, 5, false, true, false},
        {5 | D, 5, false, false, true},
        {5 | H | V | D, 5, true, true, true},
        {0x0FFFFFFF | H, 0x0FFFFFFF, true, false, false},
        // The hexagonal rotation bit never reads as part of the id.
        {7 | TiledGid::ROTATED_HEXAGONAL_120, 7, false, false, false},
        {0xFFFFFFFF, 0x0FFFFFFF, true, true, true},
    };
    for (const Case& c : cases) {
        TiledGid g = TiledGid::Decode(c.raw);
        EXPECT_EQ(g.id, c.id) << c.raw;
        EXPECT_EQ(g.flipHorizontally, c.h) << c.raw;
        EXPECT_EQ(g.flipVertically, c.v) << c.raw;
        EXPECT_EQ(g.flipDiagonally, c.d) << c.raw;
    }
}

TEST(TiledGid, FlagsDoNotChangeTheTileLookedUp) {
    platform::TiledMap map = LoadMap("objects.tmx");
    const platform::TiledTile* plain = map.TileFor(2);
    ASSERT_NE(plain, nullptr);
    // GIDs count from the tile set's first GID and tile ids from 0, so GID 2 is tile 1.
    EXPECT_EQ(plain->id, 1);
    EXPECT_EQ(map.TileFor(2 | H | V | D), plain);
    EXPECT_EQ(map.TilesetFor(0), nullptr);
    // A flag with no tile number is still an empty cell: it decodes to id 0, which belongs to no
    // tile set.
    EXPECT_EQ(map.TilesetFor(H), nullptr);
}

}  // namespace
}  // namespace rv::test
