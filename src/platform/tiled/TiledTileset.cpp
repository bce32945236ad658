/*
 * Answers per-tile questions from a sparse list: which entry describes a tile, which animation
 * frame is due and how large the tile is drawn. FrameAt and TileSize look the tile up through Tile
 * and fall back to the id itself or the set's common size when it has no entry.
 */
#include "platform/tiled/TiledTileset.h"

#include <algorithm>

namespace rv::platform {

const TiledTile* TiledTileset::Tile(int localId) const {
    // Needs `tiles` sorted by id. The search may stop at the next higher id, hence the equality
    // check.
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                               [](const TiledTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

int TiledTileset::ColumnsFor(int imageWidth) const {
    if (tileWidth <= 0 || imageWidth <= 0)
        return 0;
    // The last column has no spacing after it, so one is added before dividing: width 68, margin
    // 1, spacing 2 and tiles of 32 give (68 - 2 + 2) / 34 = 2.
    return std::max(0, (imageWidth - 2 * margin + spacing) / (tileWidth + spacing));
}

int TiledTileset::FrameAt(int localId, int64_t ms) const {
    const TiledTile* t = Tile(localId);
    if (!t || t->animation.empty())
        return localId;
    int64_t total = 0;
    for (const TiledTileFrame& f : t->animation)
        total += f.durationMs;
    if (total <= 0)
        return t->animation.front().tileId;
    // Loops the animation: with frames of 100 and 200 ms, 350 wraps to 50 (first frame) and -50 to
    // 250 (second).
    int64_t at = ms % total;
    if (at < 0)
        at += total;
    for (const TiledTileFrame& f : t->animation) {
        if (at < f.durationMs)
            return f.tileId;
        at -= f.durationMs;
    }
    return t->animation.back().tileId;
}

Vec2 TiledTileset::TileSize(int localId) const {
    if (const TiledTile* t = Tile(localId)) {
        if (t->width > 0 && t->height > 0)
            return {float(t->width), float(t->height)};
        if (t->image.width > 0 && t->image.height > 0)
            return {float(t->image.width), float(t->image.height)};
    }
    return {float(tileWidth), float(tileHeight)};
}

}  // namespace rv::platform
