#include "platform/tiled/TiledTileset.h"

#include <algorithm>

namespace rv::platform {

const TiledTile* TiledTileset::Tile(int localId) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                               [](const TiledTile& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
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
