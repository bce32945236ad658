// The tile chunk cache: a chunk is composed once per screen scale and contents, its blits are
// copied unblended, and a chunk with every pixel opaque says so.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/TileChunkCache.h"

namespace {

using rv::platform::Int2;
using rv::platform::Texture;
using rv::platform::TileChunkCache;
using rv::platform::Vec2;

TEST(TileChunkCacheTest, ComposesAgainOnlyWhenTheScaleOrTheTilesChange) {
    auto tile = Texture::Solid(4, 4, 0x336699ff);
    TileChunkCache cache;
    int composed = 0;
    // The cache calls this when it needs the tiles of a chunk, so the counter shows how often a
    // chunk was really composed.
    auto list = [&](std::vector<TileChunkCache::Blit>& out) {
        ++composed;
        // The blit holds a plain pointer, so the texture must stay owned by the test while the
        // cache uses it. The 4 x 4 tile is stretched over the whole 8 x 8 chunk.
        out.push_back({tile.get(), {0, 0, 4, 4}, {0, 0, 8, 8}});
    };
    struct Step {
        const char* name;
        Vec2 scale;
        // A number standing for the state of the tiles. A change of tiles reaches the cache
        // through this value, so the caller has to change it too.
        uint64_t contents;
        int composedAfter;
    };
    // The counts are running totals: a new scale makes the second composition, new contents the
    // third, and repeating the previous values adds none.
    const Step steps[] = {
        {"first use", {8, 8}, 1, 1},     {"the same again", {8, 8}, 1, 1},   {"zoomed", {9, 9}, 1, 2},
        {"tiles changed", {9, 9}, 2, 3}, {"back to the same", {9, 9}, 2, 3},
    };
    for (const Step& s : steps) {
        cache.Get({0, 0}, s.scale, s.contents, {8, 8}, list);
        EXPECT_EQ(composed, s.composedAfter) << s.name;
    }
}

TEST(TileChunkCacheTest, BlitsAreCopiedAsTheyAreAndOpacityIsReported) {
    struct Case {
        const char* name;
        uint32_t rgba;
        // Blit covers the whole chunk.
        bool whole;
        bool opaque;
    };
    // The soft tile must come out with alpha 80 unchanged, which blending could alter. In the last
    // row two of the four columns stay uncovered, so the chunk is not opaque although its tile is.
    const Case cases[] = {
        {"an opaque tile over the chunk", 0x336699ff, true, true},
        {"a soft tile keeps its colour and alpha", 0x33669980, true, false},
        {"an opaque tile over part of it", 0x336699ff, false, false},
    };
    for (const Case& c : cases) {
        auto tile = Texture::Solid(2, 2, c.rgba);
        const std::vector<TileChunkCache::Blit> blits{{tile.get(), {0, 0, 2, 2}, {0, 0, c.whole ? 4 : 2, 4}}};
        auto chunk = TileChunkCache::Compose({4, 4}, blits);
        ASSERT_TRUE(chunk) << c.name;
        // Pixel (1, 1) lies under the tile in both widths, 2 and 4.
        EXPECT_EQ(chunk->PixelAt(1, 1), c.rgba) << c.name;
        EXPECT_EQ(chunk->Opaque(), c.opaque) << c.name;
    }
}

TEST(TileChunkCacheTest, AChunkWithoutTilesHasNoPicture) {
    TileChunkCache cache;
    // The callback adds no blits, and the result is null, so a caller has to check before drawing.
    EXPECT_EQ(cache.Get({1, 2}, {8, 8}, 7, {32, 32}, [](std::vector<TileChunkCache::Blit>&) {}), nullptr);
}

}  // namespace
